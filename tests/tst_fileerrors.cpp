/*
 * Tests how file-layer errors become localized message boxes, and how help shows the current key
 * bindings. Reports connects a FileErrorReport to a recording message box and to live texts whose
 * language can change after construction, so each report uses the language in force when it is
 * made. TrouveFileErreur reports a given code directly. AfficheFileError reads the code a FileRef
 * last recorded; when there is no error it returns true and shows nothing. The last test drives a
 * whole App through a fake desktop and reads the help dialog while it is modal.
 */
#include "app/App.h"
#include "platform/MsgBox.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "support/TestEnvironment.h"
#include "windows/Winfos.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

namespace {
// The file-error reports in a language, told in recording boxes.
struct Reports {
  explicit Reports(int langage) { live.setLanguage(langage); }
  bool AfficheFileError(FileRef &f) { return report.AfficheFileError(f); }
  void TrouveFileErreur(FileRef &f, int code) { report.TrouveFileErreur(f, code); }

  FakeDesktop fake;
  LiveTexts live;
  // Declared after fake and live, so both exist before it is built, because members are
  // initialized in declaration order.
  FileErrorReport report{fake.msgBox, live.texts};
};
} // namespace

class TestFileErrors : public QObject {
  Q_OBJECT
  TestEnvironment env;
  QTemporaryDir dir;

  FileRef fileNamed(const QString &name) const { return FileRef(dir.filePath(name)); }

private slots:
  // Language 0 is English, 1 French and 2 German, going by the texts. Codes 100 to 105 have their
  // own message after the file name. Any other code, negative or not, falls back to a generic line
  // naming the file, with the number in parentheses. The rows pin the exact spacing, including the
  // double space before the number in English and French.
  void reportLayout_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString name = QStringLiteral("MacPrefsSkirmora.txt");
    QTest::newRow("English 101") << 0 << 101 << name + QStringLiteral("\nFile not found.")
                                 << QStringLiteral("Warning !");
    QTest::newRow("English 7") << 0 << 7
                               << QStringLiteral("Error Read/Write. file: ") + name +
                                      QStringLiteral("\nUnknown error I/O  (7).")
                               << QStringLiteral("Warning !");
    QTest::newRow("French 101") << 1 << 101 << name + QStringLiteral("\nFichier introuvable.")
                                << QStringLiteral("Attention !");
    QTest::newRow("French 7") << 1 << 7
                              << QStringLiteral("Erreur Lecture/Ecriture. Fichier: ") + name +
                                     QStringLiteral("\nErreur inconnue E/S  (7).")
                              << QStringLiteral("Attention !");
    QTest::newRow("German negative code")
        << 2 << -36
        << QStringLiteral("Fehler Lesen/Schreiben. Datei: ") + name +
               QStringLiteral("\nUnbekannter Fehler I / O (-36).")
        << QStringLiteral("Warnung !");
    QTest::newRow("English 100") << 0 << 100
                                 << name + QStringLiteral("\nDestination does not exist.")
                                 << QStringLiteral("Warning !");
    QTest::newRow("German 102") << 2 << 102 << name + QStringLiteral("\nZugriff verweigert.")
                                << QStringLiteral("Warnung !");
    QTest::newRow("French 103") << 1 << 103 << name + QStringLiteral("\nMémoire insuffisante.")
                                << QStringLiteral("Attention !");
    QTest::newRow("English 104") << 0 << 104 << name + QStringLiteral("\nFile in use.")
                                 << QStringLiteral("Warning !");
    QTest::newRow("German 105") << 2 << 105
                                << name + QStringLiteral(
                                              "\nUngültiger Name oder die Datei bereits vorhanden.")
                                << QStringLiteral("Warnung !");
    // Just outside the named range.
    QTest::newRow("English 106") << 0 << 106
                                 << QStringLiteral("Error Read/Write. file: ") + name +
                                        QStringLiteral("\nUnknown error I/O  (106).")
                                 << QStringLiteral("Warning !");
  }
  // Each row expects exactly one exclamation box, with the file's display name rather than its
  // full path.
  void reportLayout() {
    QFETCH(int, langage);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, title);
    Reports app(langage);
    FakeDesktop &fake = app.fake;
    FileRef f = fileNamed(QStringLiteral("MacPrefsSkirmora.txt"));
    app.TrouveFileErreur(f, code);
    QCOMPARE(fake.msgBox.shown.size(), 1);
    const RecordingMsgBox::Shown &box = fake.msgBox.shown.first();
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, title);
    QCOMPARE(box.style, MsgStyle::Exclamation);
  }

  // A folder that exists probes with no error, so AfficheFileError returns true and the box list
  // stays empty.
  void successShowsNothing() {
    Reports app(Language::English);
    FakeDesktop &fake = app.fake;
    FileRef f(dir.path());
    f.probe();
    QCOMPARE(f.lastError(), FileError::None);
    QVERIFY(app.AfficheFileError(f));
    QVERIFY(fake.msgBox.shown.isEmpty());
  }

  // Real failures of the file layer, reported in the language in force at
  // the moment of the report.
  void realFailuresAreReportedInTheCurrentLanguage() {
    Reports app(Language::English);
    FakeDesktop &fake = app.fake;

    // Probing a missing file records NotFound, which reports with the same text as code 101.
    FileRef missing = fileNamed(QStringLiteral("missing.bef"));
    missing.probe();
    QVERIFY(!app.AfficheFileError(missing));
    QCOMPARE(fake.msgBox.shown.last().text, QStringLiteral("missing.bef\nFile not found."));
    QCOMPARE(fake.msgBox.shown.last().title, QStringLiteral("Warning !"));

    // The language is switched on the existing Reports; the same recorded error is reported again
    // in French.
    app.live.setLanguage(Language::French);
    QVERIFY(!app.AfficheFileError(missing));
    QCOMPARE(fake.msgBox.shown.last().text, QStringLiteral("missing.bef\nFichier introuvable."));
    QCOMPARE(fake.msgBox.shown.last().title, QStringLiteral("Attention !"));

    // A folder read as a file fails with the system's own error number.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.ref")));
    FileRef folder = fileNamed(QStringLiteral("folder.ref"));
    QByteArray contents;
    // The failed read leaves the raw system number, outside 100 to 105, so the generic text
    // repeats that number.
    QVERIFY(!folder.read(contents, 1024));
    QVERIFY(!app.AfficheFileError(folder));
    QCOMPARE(
        fake.msgBox.shown.last().text,
        QStringLiteral("Erreur Lecture/Ecriture. Fichier: folder.ref\nErreur inconnue E/S  (") +
            QString::number(folder.lastError()) + QStringLiteral(")."));
    // Three boxes in all: one for each failing AfficheFileError call.
    QCOMPARE(fake.msgBox.shown.size(), 3);
  }

  void helpShowsTheInformationWithTheCurrentKeys() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    Winfos &w = probe(app).winfos();
    // Keys are changed through settings before help opens, so the labels must reflect these
    // values, not defaults.
    editSettings(app, [](Settings &s) {
      s.RightBottomKey = QStringLiteral("r");
      s.LeftBottomKey = QStringLiteral("b");
    });
    QStringList seen;
    // The labels are read while the dialog is modal, because afterwards it is hidden.
    fake.modal.whileShown = [&](QDialog &shown) {
      QCOMPARE(&shown, static_cast<QDialog *>(&w));
      seen << w.Label2().text() << w.Label3().text();
    };
    app.DoHelp();
    QCOMPARE(fake.modal.shown.size(), 1);
    QCOMPARE(seen, QStringList({QStringLiteral("pour lancer la fusée r"),
                                QStringLiteral("b pour lancer la bombe")}));
    QVERIFY(!w.isVisible());
    // Help opens no page and shows no message.
    QVERIFY(fake.urls.opened.isEmpty());
    QVERIFY(fake.msgBox.shown.isEmpty());
  }
};

QTEST_MAIN(TestFileErrors)
#include "tst_fileerrors.moc"
