/*
 * Runs the preferences dialog inside a whole App with a fake desktop, so a language switch reaches
 * the menu bar, Cancel restores the earlier language and OK stores settings to a real file.
 * Fixture gives each test a fresh temporary preferences file and a chosen system language,
 * starting language and automatic flag, applied by SetTexts. runDialog hands a callback to the
 * fake modal loop, which waits for the window system to activate the dialog before the callback
 * acts; DoPrefs then runs the dialog. File checks read the written lines back by index; with no
 * recent documents the file has 21 lines.
 */
#include "app/App.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/QuietUpdater.h"
#include "support/TestEnvironment.h"
#include "support/TextFiles.h"
#include "windows/MainMenuBar.h"
#include "windows/Mnemonics.h"
#include "windows/PrefsDlg.h"
#include "windows/Winfos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
namespace Row {
// Popup rows: 0 is automatic, then one row per language, with English at 1, French at 2 and German
// at 3.
constexpr int Automatic = 0;
constexpr int French = 2;
constexpr int German = 3;
} // namespace Row

// An application in a given system language, its texts applied, its
// preferences file in a folder of its own.
struct Fixture {
  // Members initialise in declaration order (fake, then dir, then app), so the desktop and the
  // folder exist before the App is built in the body.
  Fixture(const QString &configFolder, const QString &system, bool automatic, int langage,
          App::Options options = quietUpdater())
      : dir(configFolder + QStringLiteral("/dlg-XXXXXX")) {
    fake.language.languages = {system};
    app = std::make_unique<App>(fake.desktop, testResourcesFolder(), std::move(options));
    // Each test gets a folder of its own, so a file only appears there when the test's own actions
    // write it.
    app->prefs().PrefFile = dir.path() + QStringLiteral("/MacPrefsSkirmora.txt");
    // The two fields are set in two edits; SetTexts then applies the resulting language to the
    // texts.
    editSettings(*app, [&](Settings &s) { s.AutoLangage = automatic; });
    editSettings(*app, [&](Settings &s) { s.Langage = langage; });
    app->SetTexts();
  }
  QString menuCaption() const {
    // As shown: the keyboard letter's marker left out.
    return Mnemonics::visibleText(app->menuBar().item(QStringLiteral("AidePreferences"))->text());
  }
  // Runs the dialog; `user` acts on it while it is on screen, after the
  // window system has activated it.
  void runDialog(const std::function<void(PrefsDlg &)> &user) {
    // user is captured by copy, so the callback stays valid however long the modal loop holds it.
    fake.modal.whileShown = [user](QDialog &window) {
      auto &dlg = static_cast<PrefsDlg &>(window);
      // Because activation comes before user runs, the dialog has already rearranged itself for
      // that activation when the callback reads it.
      dlg.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&dlg));
      user(dlg);
    };
    app->DoPrefs();
  }

  FakeDesktop fake;
  QTemporaryDir dir;
  std::unique_ptr<App> app;
};
} // namespace

// The preferences dialog as the application runs it: the language switches
// live, OK stores, Cancel undoes.
class TestPrefsDlgApp : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void automaticIsShownWhateverTheLanguageHolds() {
    Fixture f(env.configFolder(), QStringLiteral("en_US"), true, 2);
    // -2 is neither a row nor the -1 of no row, so a callback that never ran would show.
    int row = -2;
    f.runDialog([&row](PrefsDlg &d) {
      row = d.PPLangage().currentIndex();
      d.PBCancel().click();
    });
    QCOMPARE(row, Row::Automatic);
  }

  // A hand-edited file may hold any Int32 as the language.
  void aLanguageFromTheFileOutOfRangeOpensTheDialog() {
    Fixture f(env.configFolder(), QStringLiteral("en_US"), true, 0);
    QFile file(f.app->prefs().PrefFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Index 7 of this file holds 2147483647, the largest Int32, as the language.
    file.write("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n2147483647\n"
               "Orientation\n1\nOld MW position\n0\n0\nNbrRecents\n0\n-1\nCheckAtStart\n"
               "false\n0\n<\n=\n");
    file.close();
    f.app->ReadPreferences();
    // No message is shown: the out-of-range language is read as it stands.
    QVERIFY(f.fake.msgBox.shown.isEmpty());
    QCOMPARE(f.app->texts().Langage(), 2147483647);
    int row = -2;
    f.runDialog([&row](PrefsDlg &d) {
      row = d.PPLangage().currentIndex();
      d.PBOk().click();
    });
    QCOMPARE(row, -1);
    // The texts stay in the language they had.
    QCOMPARE(f.menuCaption(), QStringLiteral("Preferences..."));
    QCOMPARE(linesOf(f.app->prefs().PrefFile).value(7), QStringLiteral("2147483647"));
  }

  void frenchThenCancelRestoresTheLanguageEverywhere() {
    Fixture f(env.configFolder(), QStringLiteral("en_US"), true, 0);
    QCOMPARE(f.menuCaption(), QStringLiteral("Preferences..."));
    QString liveMenu, liveTitle, liveCancel;
    f.runDialog([&](PrefsDlg &d) {
      // French applies at once: the menu, the title and the Cancel caption change while the dialog
      // is still open.
      d.PPLangage().setCurrentIndex(Row::French);
      liveMenu = f.menuCaption();
      liveTitle = d.windowTitle();
      liveCancel = d.PBCancel().text();
      d.PBCancel().click();
    });
    QCOMPARE(liveMenu, QStringLiteral("Préférences..."));
    QCOMPARE(liveTitle, QStringLiteral("Préférences"));
    QCOMPARE(liveCancel, QStringLiteral("Annuler"));

    App &app = *f.app;
    // Cancel puts back both the language and the automatic flag from before the dialog opened.
    QCOMPARE(app.texts().Langage(), 0);
    QCOMPARE(app.texts().AutoLangage(), true);
    QCOMPARE(f.menuCaption(), QStringLiteral("Preferences..."));
    QCOMPARE(app.texts()[Txt::Warning], QStringLiteral("Warning"));
    QCOMPARE(app.prefsDlg().PBCancel().text(), QStringLiteral("Cancel"));
    // Cancel writes nothing.
    QVERIFY(!QFile::exists(app.prefs().PrefFile));
  }

  void cancelRestoresAChosenLanguageAfterAutomatic() {
    // A German system with French chosen by hand, so selecting automatic must switch to German
    // live.
    Fixture f(env.configFolder(), QStringLiteral("de_DE"), false, 1);
    QString liveMenu;
    f.runDialog([&](PrefsDlg &d) {
      QCOMPARE(d.PPLangage().currentIndex(), Row::French);
      d.PPLangage().setCurrentIndex(Row::Automatic);
      liveMenu = f.menuCaption();
      d.PBCancel().click();
    });
    // Automatic on a German system switched to German at once.
    QCOMPARE(liveMenu, QStringLiteral("Einstellungen ..."));
    // Cancel returns to the hand-chosen French, not to automatic.
    QCOMPARE(f.app->texts().AutoLangage(), false);
    QCOMPARE(f.app->texts().Langage(), 1);
    QCOMPARE(f.menuCaption(), QStringLiteral("Préférences..."));
  }

  void germanRetitlesTheDialogAndItsButtons() {
    Fixture f(env.configFolder(), QStringLiteral("en_US"), true, 0);
    QString title, ok, cancel, label;
    f.runDialog([&](PrefsDlg &d) {
      d.PPLangage().setCurrentIndex(Row::German);
      title = d.windowTitle();
      ok = d.PBOk().text();
      cancel = d.PBCancel().text();
      label = d.STLangage().text();
      d.PBOk().click();
    });
    QCOMPARE(title, QStringLiteral("Einstellungen"));
    QCOMPARE(ok, QStringLiteral("Ok"));
    QCOMPARE(cancel, QStringLiteral("Abbrechen"));
    // The label keeps the language of the last activation.
    QCOMPARE(label, QStringLiteral("Langage choice"));

    // OK keeps the language and stores it as chosen, not automatic.
    QCOMPARE(f.app->texts().Langage(), 2);
    QCOMPARE(f.app->texts().AutoLangage(), false);
    const QStringList lines = linesOf(f.app->prefs().PrefFile);
    // 21 lines means no recent documents. Index 7 is the language; index 18 is the flag the test
    // reads as not automatic.
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines[7], QStringLiteral("2"));
    QCOMPARE(lines[18], QStringLiteral("0"));
  }

  void okStoresTheKeysTheCheckBoxAndTheCarriedSettings() {
    Fixture f(env.configFolder(), QStringLiteral("en_US"), true, 0);
    App &app = *f.app;
    // These settings have no field in the dialog; OK must write them back unchanged.
    editSettings(app, [&](Settings &s) { s.Longueur = 0.5; });
    editSettings(app, [&](Settings &s) { s.Unit = 3; });
    editSettings(app, [&](Settings &s) { s.Orientation = 2; });
    // A printer answers; the orientation it was given at start is not what
    // is checked below.
    f.fake.pageSetup.canCreate = true;
    app.DefaultPrinter();
    QVERIFY(app.PrinterExist());
    // Portrait is set after start, so the landscape checked after OK comes from OK passing the
    // stored orientation on.
    f.fake.pageSetup.isLandscape = false;
    editSettings(app, [&](Settings &s) { s.LeftBottomKey = QStringLiteral("b"); });
    f.runDialog([](PrefsDlg &d) {
      QCOMPARE(d.TFLeft().text(), QStringLiteral("b"));
      QCOMPARE(d.TFRight().text(), QStringLiteral("="));
      QVERIFY(!d.CBUpdAtStart().isChecked());
      d.TFRight().selectAll();
      // Of the typed "Ab" only A is kept; the emptied left field falls back to "<".
      QTest::keyClicks(&d.TFRight(), QStringLiteral("Ab"));
      d.TFLeft().clear();
      d.CBUpdAtStart().setChecked(true);
      d.PBOk().click();
    });
    QCOMPARE(app.winfos().RightBottomKey(), QStringLiteral("A"));
    QCOMPARE(app.winfos().LeftBottomKey(), QStringLiteral("<"));
    QCOMPARE(app.settings().CheckAtStart, true);
    QCOMPARE(app.settings().Longueur, 0.5);
    QCOMPARE(app.settings().Unit, 3);
    QCOMPARE(app.settings().Orientation, 2);
    QVERIFY(f.fake.pageSetup.isLandscape);
    const QStringList lines = linesOf(app.prefs().PrefFile);
    QCOMPARE(lines.size(), 21);
    // 0.5 is written with five decimals and no leading zero.
    QCOMPARE(lines[3], QStringLiteral(".50000"));
    QCOMPARE(lines[17], QStringLiteral("true"));
    QCOMPARE(lines[19], QStringLiteral("<"));
    QCOMPARE(lines[20], QStringLiteral("A"));
  }

  // Where the installing system updates the program the box is greyed out,
  // and the stored choice goes back to the file as it was.
  void withoutUpdaterTheCheckBoxIsGreyedAndItsValueKept() {
    Fixture f(env.configFolder(), QStringLiteral("en_US"), true, 0,
              {.updateEngine = EngineConfig{}});
    App &app = *f.app;
    // Registered before InitUpdater, so the info message it logs counts as expected instead of
    // failing the test.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("updater is not part of this build"));
    app.InitUpdater();
    editSettings(app, [&](Settings &s) { s.CheckAtStart = true; });
    f.runDialog([](PrefsDlg &d) {
      QVERIFY(!d.CBUpdAtStart().isEnabled());
      QVERIFY(d.CBUpdAtStart().isChecked());
      QTest::mouseClick(&d.CBUpdAtStart(), Qt::LeftButton);
      QTest::keyClick(&d.CBUpdAtStart(), Qt::Key_Space);
      d.PBOk().click();
    });
    QCOMPARE(app.settings().CheckAtStart, true);
    const QStringList lines = linesOf(app.prefs().PrefFile);
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines[17], QStringLiteral("true"));
  }

  void thePreferencesCommandRunsTheDialog() {
    Fixture f(env.configFolder(), QStringLiteral("en_US"), true, 0);
    QAction *item = f.app->menuBar().item(QStringLiteral("AidePreferences"));
    QVERIFY(item);
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    // Triggering the action runs the dialog through the fake modal loop, which records the dialog
    // it was given.
    item->trigger();
    QCOMPARE(f.fake.modal.shown.size(), 1);
    QCOMPARE(f.fake.modal.shown[0], &f.app->prefsDlg());
  }

  void startUpMakesOneDialogArrangedForItsButtons() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), quietUpdater());
    app.Event_Open();
    int dialogs = 0;
    // Counts the PrefsDlg instances among the top-level widgets, to show start-up built exactly
    // one.
    for (QWidget *w : QApplication::topLevelWidgets())
      dialogs += qobject_cast<PrefsDlg *>(w) ? 1 : 0;
    QCOMPARE(dialogs, 1);
    PrefsDlg &d = app.prefsDlg();
    QVERIFY(d.isHidden());
    // At start-up the buttons sit at 155 and the height is 195, the layout placeButtons(155)
    // gives.
    QCOMPARE(d.PBOk().y(), 155);
    QCOMPARE(d.PBCancel().y(), 155);
    QCOMPARE(d.height(), 195);
    QCOMPARE(d.windowTitle(), QStringLiteral("Preferences"));
  }

  void aSecondStartComesUpInTheStoredLanguageAndKeys() {
    {
      FakeDesktop fake;
      App first(fake.desktop, testResourcesFolder(), quietUpdater());
      first.Event_Open();
      fake.modal.whileShown = [](QDialog &window) {
        auto &d = static_cast<PrefsDlg &>(window);
        d.PPLangage().setCurrentIndex(Row::German);
        d.TFRight().setText(QStringLiteral("r"));
        d.TFLeft().setText(QStringLiteral("l"));
        d.PBOk().click();
      };
      first.DoPrefs();
    }
    FakeDesktop fake;
    // No PrefFile is set on either App, so both use the same default preferences location.
    App second(fake.desktop, testResourcesFolder(), quietUpdater());
    second.Event_Open();
    QCOMPARE(second.texts().Langage(), 2);
    QCOMPARE(
        Mnemonics::visibleText(second.menuBar().item(QStringLiteral("AidePreferences"))->text()),
        QStringLiteral("Einstellungen ..."));
    QCOMPARE(second.winfos().RightBottomKey(), QStringLiteral("r"));
    QCOMPARE(second.winfos().LeftBottomKey(), QStringLiteral("l"));
    QVERIFY(fake.msgBox.shown.isEmpty());
  }
};

QTEST_MAIN(TestPrefsDlgApp)
#include "tst_prefsdlg_app.moc"
