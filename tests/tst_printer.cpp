#include "app/App.h"
#include "platform/PageSetup.h"
#include "platform/QtDesktop.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "windows/MainMenuBar.h"

#include <QAction>
#include <QPrinterInfo>
#include <QtTest>

// The printer set-up: the page-setup dialog and the stored orientation.
class TestPrinter : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void thePageSetupDialogDecidesTheOrientation_data() {
    QTest::addColumn<bool>("printerQueue");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("landscapeChosen");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("printerExist");
    QTest::newRow("cancel from portrait") << true << 1 << false << false << 2 << false;
    QTest::newRow("cancel from landscape") << true << 2 << false << false << 2 << false;
    QTest::newRow("accept portrait") << true << 2 << true << false << 1 << true;
    QTest::newRow("accept landscape") << true << 1 << true << true << 2 << true;
    // Without a printer queue the dialog still offers the default paper.
    QTest::newRow("no printer, accept portrait") << false << 2 << true << false << 1 << true;
    QTest::newRow("no printer, cancel") << false << 1 << false << false << 2 << false;
  }
  void thePageSetupDialogDecidesTheOrientation() {
    QFETCH(bool, printerQueue);
    QFETCH(int, before);
    QFETCH(bool, accept);
    QFETCH(bool, landscapeChosen);
    QFETCH(int, orientation);
    QFETCH(bool, printerExist);
    FakeDesktop fake;
    fake.pageSetup.acceptDialog = accept;
    fake.pageSetup.landscapeAfterDialog = landscapeChosen;
    App app(fake.desktop, testResourcesFolder());
    editSettings(app, [&](Settings &s) { s.Orientation = before; });
    // The flag starts as the opposite of what the command must leave.
    fake.pageSetup.canCreate = !printerExist;
    app.DefaultPrinter();
    QCOMPARE(app.PrinterExist(), !printerExist);
    fake.pageSetup.canCreate = printerQueue;

    // The File menu's page-setup command.
    probe(app).menuBar().item(QStringLiteral("FilePrtOptions"))->trigger();
    QCOMPARE(fake.pageSetup.dialogs, 1);
    QCOMPARE(app.settings().Orientation, orientation);
    QCOMPARE(app.PrinterExist(), printerExist);
  }

  void startUpGivesTheSetUpTheStoredOrientation_data() {
    QTest::addColumn<bool>("printerQueue");
    QTest::addColumn<int>("stored");
    QTest::newRow("printer, landscape") << true << 2;
    QTest::newRow("printer, portrait") << true << 1;
    QTest::newRow("no printer, landscape") << false << 2;
  }
  void startUpGivesTheSetUpTheStoredOrientation() {
    QFETCH(bool, printerQueue);
    QFETCH(int, stored);
    {
      FakeDesktop fake;
      App earlier(fake.desktop, testResourcesFolder());
      probe(earlier).preferencesFile().locate();
      editSettings(earlier, [&](Settings &s) { s.Orientation = stored; });
      QVERIFY(earlier.WritePreferences());
    }
    FakeDesktop fake;
    fake.pageSetup.canCreate = printerQueue;
    fake.pageSetup.isLandscape = stored != 2;
    App app(fake.desktop, testResourcesFolder());
    app.Event_Open();
    QCOMPARE(app.settings().Orientation, stored);
    QCOMPARE(app.PrinterExist(), printerQueue);
    QCOMPARE(fake.pageSetup.isLandscape, stored == 2);
    QCOMPARE(fake.pageSetup.dialogs, 0);
  }

  // Start-up asks nothing of the system's printers: their libraries load
  // when the answer is first needed, and it is the same answer.
  void startUpLeavesThePrinterQueuesUnasked() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    editSettings(app, [](Settings &s) { s.Orientation = 2; });
    app.DefaultPrinter();
    QVERIFY(!fake.pageSetup.created);
    QVERIFY(!fake.pageSetup.isLandscape);
    QVERIFY(app.PrinterExist());
    QVERIFY(fake.pageSetup.created);
    QVERIFY(fake.pageSetup.isLandscape);
  }

  // The desktop's own set-up on this machine: without a printer queue it
  // says so, and still holds an orientation for its dialog.
  void theSystemSetUpWorksWithoutAPrinterQueue() {
    QtDesktop desktop;
    PageSetup &page = desktop.desktop().pageSetup;
    QCOMPARE(page.create(), !QPrinterInfo::availablePrinterNames().isEmpty());
    page.setLandscape(true);
    QVERIFY(page.landscape());
    page.setLandscape(false);
    QVERIFY(!page.landscape());
  }
};

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
