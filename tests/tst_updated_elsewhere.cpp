#include "app/App.h"
#include "app/GuardedApplication.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "texts/TextTable.h"
#include "update/UpdateConfig.h"
#include "windows/MainMenuBar.h"

#include <QAction>
#include <QtTest>

// The program as it was built, with no updater given to it by the test: a
// build without an update key, or one that leaves the updater out
// (SKIRMORA_UPDATER off), is updated by the system that installed it. It
// says so from the menu, network or not, and says nothing at start-up even
// when asked to check then.
class TestUpdatedElsewhere : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void theMenuSaysWhoUpdatesThisCopy() {
    if (!QString::fromUtf16(UpdateConfig::PublicKey).isEmpty() && SKIRMORA_UPDATER)
      QSKIP("this build carries an update key: its updater loads");
    {
      FakeDesktop fake;
      App app(fake.desktop, testResourcesFolder());
      app.Event_Open();
      editSettings(app, [](Settings &s) { s.CheckAtStart = true; });
      QVERIFY(app.WritePreferences());
    }
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("updater is not part of this build"));
    app.Event_Open();
    QVERIFY(app.settings().CheckAtStart);
    QVERIFY(fake.msgBox.shown.isEmpty());
    QVERIFY(!app.UpdaterOK());
    QVERIFY(probe(app).updater().updatedElsewhere());
    QAction *item = probe(app).menuBar().item(QStringLiteral("MenuCheckUpdate"));
    QVERIFY(item && item->isVisible());

    item->trigger();
    fake.network.connected = false;
    item->trigger();
    const QString elsewhere = QString::fromUtf16(
        TextTable::updateEntries()[static_cast<size_t>(UpdateTxt::UpdatedElsewhere)].text[0]);
    QCOMPARE(fake.msgBox.shown.size(), 2);
    QCOMPARE(fake.msgBox.shown.at(0).text, elsewhere);
    QCOMPARE(fake.msgBox.shown.at(1).text, elsewhere);
    QCOMPARE(probe(app).updater().phase(), Updater::Phase::UpdatedElsewhere);
  }
};

int main(int argc, char *argv[]) {
  GuardedApplication application(argc, argv);
  GuardedApplication::setQuitOnLastWindowClosed(false);
  TestUpdatedElsewhere test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_updated_elsewhere.moc"
