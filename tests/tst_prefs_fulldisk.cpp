#include "app/App.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "support/TextFiles.h"
#include "support/TinyFilesystem.h"
#include "windows/PrefsDlg.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const QString FileName = QStringLiteral("MacPrefsSkirmora.txt");

// A whole file of 129 bytes, as the program wrote it on an earlier run.
QByteArray validFile() {
  return "PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n1\nOrientation\n1\n"
         "Old MW position\n42\n0\nNbrRecents\n0\n-1\nCheckAtStart\nfalse\n0\nq\nw\n";
}

} // namespace

// On a filesystem with no space left, replacing the preferences file fails:
// the previous file stays whole and the failure is reported.
class TestPrefsFullDisk : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void aFailedRewriteKeepsThePreviousFileAndIsReported_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<QByteArray>("previous");
    QTest::addColumn<int>("messages");
    QTest::newRow("OK in the preferences dialog") << "dialog" << validFile() << 1;
    QTest::newRow("start-up rewrite after a read error") << "start-up" << validFile().left(60) << 2;
  }
  void aFailedRewriteKeepsThePreviousFileAndIsReported() {
    QFETCH(QString, when);
    QFETCH(QByteArray, previous);
    QFETCH(int, messages);
    TinyFilesystem disk(env.configFolder());
    if (!disk.mounted())
      QSKIP(qPrintable(
          QStringLiteral("cannot mount a small tmpfs here (%1); needs root").arg(disk.whyNot())));

    const QString path = disk.path() + QLatin1Char('/') + FileName;
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      QCOMPARE(f.write(previous), previous.size());
    }
    QVERIFY(disk.fill());

    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), {.preferencesFile = path});
    app.SetTexts();
    if (when == QLatin1String("dialog")) {
      fake.modal.whileShown = [](QDialog &window) {
        static_cast<PrefsDlg &>(window).PBOk().click();
      };
      app.DoPrefs();
    } else {
      app.ReadPreferences();
    }

    QCOMPARE(readBytes(path), previous);
    const QList<RecordingMsgBox::Shown> &shown = fake.msgBox.shown;
    QCOMPARE(shown.size(), messages);
    // The last message is the file-error report of the failed write.
    QVERIFY2(shown.last().text.contains(FileName), qPrintable(shown.last().text));
    QCOMPARE(shown.last().title, QStringLiteral("Warning !"));
    QVERIFY(!app.WritePreferences());
    QCOMPARE(readBytes(path), previous);
    // No half-written file is left behind beside it.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(),
             QFile::exists(path + QStringLiteral(".bad")) ? 3 : 2);
  }
};

QTEST_MAIN(TestPrefsFullDisk)
#include "tst_prefs_fulldisk.moc"
