/*
 * Checks that the update texts, in the text table and on the menu item, the preferences check box
 * and the event log window, follow the chosen language. Each test builds an App on a fake desktop,
 * sets the language through the settings with setLanguage, and compares the nine strings gathered
 * by state with the list expected builds. Languages 0, 1 and 2 are English, French and German;
 * other indices must leave the texts as they were.
 */
#include "app/App.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "texts/TextModule.h"
#include "texts/TextTable.h"
#include "update/ui/WEventLog.h"
#include "windows/MainMenuBar.h"
#include "windows/PrefsDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QtTest>

namespace {

// One language's six distinct texts; expected spreads them over the nine places that state reads.
struct Expected {
  QString failed, menu, checkBox, notConnected, title, elsewhere;
};

const Expected English{"Failed to initialize Sparkle",
                       "Check for update",
                       "Check for updates at start",
                       "You are not connected to a network.\nYou cannot check for update...",
                       "Events Log",
                       "This copy of Skirmora is updated by the system that installed it."};
const Expected French{"Echec à l'initialisation de Sparkle",
                      "Vérifier les mises à jour",
                      "Vérifier les mises à jour au démarrage",
                      "Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les "
                      "mises à jour...",
                      "Registre des événements",
                      "Cette copie de Skirmora est mise à jour par le système qui l'a installée."};
const Expected German{"Fehler bei der Initialisierung von Sparkle",
                      "Nach Updates suchen",
                      "Nach Updates beim Start",
                      "Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht "
                      "nach Updates suchen...",
                      "Bericht der Ereignisse",
                      "Diese Kopie von Skirmora wird von dem System aktualisiert, das sie "
                      "installiert hat."};

// Every update text as the module and the application's controls hold it.
QStringList state(App &app) {
  // A missing menu item gives "<no item>", so the comparison fails with a readable list instead of
  // dereferencing null.
  QAction *item = probe(app).menuBar().item(QStringLiteral("MenuCheckUpdate"));
  return {probe(app).texts()[UpdateTxt::MsgUpdaterFailed],
          probe(app).texts()[UpdateTxt::MenuCheckUpdate],
          probe(app).texts()[UpdateTxt::CBUpdAtStart],
          probe(app).texts()[UpdateTxt::MsgNotConnected],
          probe(app).texts()[UpdateTxt::EventLogTitle],
          item ? item->text() : QStringLiteral("<no item>"),
          probe(app).prefsDlg().CBUpdAtStart().text(),
          probe(app).updater().eventLogger().EventLog().windowTitle(),
          probe(app).texts()[UpdateTxt::UpdatedElsewhere]};
}

// Same order as state: the five table texts, then the menu item, check box and log title, which
// must repeat the table's menu, checkBox and title, then the elsewhere text.
QStringList expected(const Expected &e) {
  return {e.failed, e.menu,     e.checkBox, e.notConnected, e.title,
          e.menu,   e.checkBox, e.title,    e.elsewhere};
}

// Stores the index in the settings, then calls SetTexts, which is what the tests expect to bring
// the new language to the table and the controls.
void setLanguage(App &app, int langage) {
  editSettings(app, [&](Settings &s) { s.Langage = langage; });
  app.SetTexts();
}

} // namespace

class TstUpdateTexts : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void everyTextFollowsTheLanguage_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << 0 << expected(English);
    QTest::newRow("French") << 1 << expected(French);
    QTest::newRow("German") << 2 << expected(German);
  }
  void everyTextFollowsTheLanguage() {
    QFETCH(int, langage);
    QFETCH(QStringList, texts);
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    setLanguage(app, langage);
    QCOMPARE(state(app), texts);
  }

  // Going back to English after German must replace every German text, so no string may keep a
  // value from the earlier pass.
  void englishGermanEnglish() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    setLanguage(app, 0);
    QCOMPARE(state(app), expected(English));
    setLanguage(app, 2);
    QCOMPARE(state(app), expected(German));
    setLanguage(app, 0);
    QCOMPARE(state(app), expected(English));
  }

  void unknownLanguageChangesNothing_data() {
    QTest::addColumn<int>("langage");
    QTest::newRow("-1") << -1;
    QTest::newRow("3") << 3;
  }
  void unknownLanguageChangesNothing() {
    QFETCH(int, langage);
    // Guards the premise: -1 and 3 must not be language passes, or the row would not test an
    // unknown index. German is set first so that a silent fall back to English would show.
    QVERIFY(!TextTable::hasLanguagePass(langage));
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    setLanguage(app, 2);
    setLanguage(app, langage);
    QCOMPARE(state(app), expected(German));
  }

  // The event log window does not exist until texts are set; setting them creates it, but neither
  // it nor the preferences dialog may become visible.
  void textsMakeTheWindowsHidden() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    const TSUUpdater &log = probe(app).updater().eventLogger();
    QVERIFY(log.ExistingEventLog() == nullptr);
    setLanguage(app, 1);
    QVERIFY(log.ExistingEventLog() != nullptr);
    QVERIFY(!log.ExistingEventLog()->isVisible());
    QVERIFY(!probe(app).prefsDlg().isVisible());
    QCOMPARE(log.ExistingEventLog()->windowTitle(), French.title);
    QCOMPARE(probe(app).prefsDlg().CBUpdAtStart().text(), French.checkBox);
  }
};

QTEST_MAIN(TstUpdateTexts)
#include "tst_update_texts.moc"
