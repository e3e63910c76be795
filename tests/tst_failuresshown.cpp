#include "app/App.h"
#include "platform/FileDialog.h"
#include "platform/QtDesktop.h"
#include "support/FakeDesktop.h"
#include "support/QuietUpdater.h"
#include "support/TestEnvironment.h"
#include "windows/AboutDlg.h"
#include "windows/MainMenuBar.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
void touch(const QString &path) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

// What fails is told: nothing is left aside in silence.
class TestFailuresShown : public QObject {
  Q_OBJECT

  TestEnvironment env;

private slots:
  // Documents from the command line that cannot be opened are told once,
  // together, in the file-error report, after the information window and
  // after the documents that could be opened.
  void documentsThatCannotBeOpenedAreReportedTogether() {
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("game.bef")));
    touch(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.bef")));
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), quietUpdater());
    app.openDocuments(
        {dir.filePath(QStringLiteral("missing.bef")), dir.filePath(QStringLiteral("game.bef")),
         dir.filePath(QStringLiteral("notes.txt")), dir.filePath(QStringLiteral("folder.bef"))});
    qsizetype boxesWhileInformation = -1;
    fake.modal.whileShown = [&](QDialog &) { boxesWhileInformation = fake.msgBox.shown.size(); };
    app.Event_Open();
    QCOMPARE(boxesWhileInformation, 0);
    QCOMPARE(fake.msgBox.shown.size(), 2);
    QCOMPARE(fake.msgBox.shown.at(0).text, QStringLiteral("Ouverture de game.bef"));
    const RecordingMsgBox::Shown report = fake.msgBox.shown.at(1);
    QCOMPARE(report.style, MsgStyle::Exclamation);
    QCOMPARE(report.title, QStringLiteral("Warning !"));
    QCOMPARE(report.text, QStringLiteral("missing.bef\nFile not found.\n\n"
                                         "notes.txt\nInvalid name or file already exist.\n\n"
                                         "folder.bef\nInvalid name or file already exist."));
    QCOMPARE(app.recents().NbrRecents(), 1);
  }

  void documentsThatOpenSayNothingMore() {
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("a.ref")));
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), quietUpdater());
    app.Event_Open();
    app.openDocuments({dir.filePath(QStringLiteral("a.ref"))});
    QCOMPARE(fake.msgBox.shown.size(), 1);
    QCOMPARE(fake.msgBox.shown.first().text, QStringLiteral("Ouverture de a.ref"));
  }

  // The open dialog starts where the player last picked a file, else in the
  // documents folder; never in the folder the program was started from.
  void theOpenDialogStartsInTheLastFolderElseTheDocuments() {
    QTemporaryDir last, documents;
    const QString picked = last.filePath(QStringLiteral("game.bef"));
    QCOMPARE(FileDialogStart::folder(picked, documents.path()), last.path());
    QCOMPARE(FileDialogStart::folder(QString(), documents.path()), documents.path());
    QCOMPARE(FileDialogStart::folder(QStringLiteral("/no/such/folder/x.bef"), documents.path()),
             documents.path());
    QCOMPARE(FileDialogStart::folder(QString(), QStringLiteral("/no/such/folder")),
             QDir::homePath());
  }

  // The desktop's helper starts, then finds no program for the address: the
  // address is shown to be copied, from the Help menu as from the About box.
  void anAddressTheHelperCannotOpenIsShownLater_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("reported");
    QTest::newRow("no program") << 3 << true;
    QTest::newRow("opened") << 0 << false;
  }
  void anAddressTheHelperCannotOpenIsShownLater() {
    QFETCH(int, status);
    QFETCH(bool, reported);
    QTemporaryDir bin;
    const QString helper = bin.filePath(QStringLiteral("xdg-open"));
    const QString asked = bin.filePath(QStringLiteral("asked"));
    {
      QFile script(helper);
      QVERIFY(script.open(QIODevice::WriteOnly));
      script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                       .arg(asked)
                       .arg(status)
                       .toUtf8());
      script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    QtDesktop desktop;
    bool failed = false;
    const QUrl address(QStringLiteral("https://www.harrowend.example/Contents/Products.html"));
    QVERIFY(desktop.desktop().urls.openOrReport(address, [&] { failed = true; }));
    // The helper's process is gone once its end was heard.
    QTRY_VERIFY(qApp->findChildren<QProcess *>().isEmpty());
    QCOMPARE(failed, reported);
    QFile written(asked);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), address.toString());
    qputenv("PATH", path);
  }
};

QTEST_MAIN(TestFailuresShown)
#include "tst_failuresshown.moc"
