/*
 * Tests of the recent-files list, driven through the App's own menus. A Fixture builds an App on a
 * FakeDesktop with its preferences file in a temporary folder, then fires the Open command or the
 * recents submenu's entries. The tests then check the rows' display texts, the paths and index
 * line written to the preferences file, the File menu's layout and the message boxes the fake
 * recorded. Many tests delete the preferences file just before an action, so its existence
 * afterwards shows whether that action wrote the file. The start-up tests write a preferences file
 * by hand at the generic config location and run Event_Open on it.
 */
#include "app/App.h"
#include "platform/FileRef.h"
#include "recents/RecentFiles.h"
#include "recents/SubMenu.h"
#include "settings/SettingsFile.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "support/QuietUpdater.h"
#include "support/TestEnvironment.h"
#include "support/TextFiles.h"
#include "windows/MainMenuBar.h"
#include "windows/Mnemonics.h"
#include "windows/PrefsDlg.h"
#include "windows/Winfos.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// This row number is not the Language value: German is 2 in the data rows below, but it sits at
// row 3 of the popup.
constexpr int GermanRow = 3; // of the preferences dialog's language popup

// "caption #tag" per entry, its two choices in brackets, "- #tag" for the
// separator.
QStringList describe(const QMenu &menu) {
  // A separator gets "-" as its caption, and an action that is not a SubMenu gets "?" for its tag.
  // Each row's own submenu is described recursively. For example, the first row of a list holding
  // alpha.bef reads "docs:alpha.bef #1 [Open #1, Remove from list #1]".
  QStringList out;
  for (const QAction *a : menu.actions()) {
    const auto *item = qobject_cast<const SubMenu *>(a);
    QString d = (a->isSeparator() ? QStringLiteral("-") : a->text()) + QStringLiteral(" #") +
                (item ? QString::number(item->tag()) : QStringLiteral("?"));
    if (a->menu())
      d +=
          QStringLiteral(" [") + describe(*a->menu()).join(QStringLiteral(", ")) + QLatin1Char(']');
    out << d;
  }
  return out;
}

// An application with its texts in a language and its preferences file in a
// folder of its own, as the start-up leaves the File menu before reading.
struct Fixture {
  // Each step depends on the one before it. The language must be set before SetTexts so the
  // captions follow it. The submenu is only prepared once the texts exist. QTemporaryDir replaces
  // XXXXXX with unique characters, so each fixture gets a fresh folder under the test's config
  // folder.
  Fixture(const QString &configFolder, int langage)
      : dir(configFolder + QStringLiteral("/recents-XXXXXX")) {
    app = std::make_unique<App>(fake.desktop, testResourcesFolder(), quietUpdater());
    // This redirects the preferences file before anything can write it, so no test touches the
    // default location by accident.
    app->prefs().PrefFile = dir.path() + QStringLiteral("/MacPrefsSkirmora.txt");
    editSettings(*app, [&](Settings &s) { s.Langage = langage; });
    app->SetTexts();
    app->recents().PrepareMenuRecent(RecentFiles::RecentsPosition);
  }

  // A document under the fixture's folder, made on the spot.
  QString doc(const QString &relative) const {
    // Every document lands under "<dir>/docs/". As a result, a row's display text takes "docs" as
    // its folder part unless the relative path adds folders of its own.
    const QString path = dir.path() + QStringLiteral("/docs/") + relative;
    writeBytes(path, "document");
    return path;
  }
  QString prefFile() const { return app->prefs().PrefFile; }

  // The whole start-up, on no preferences file, then the fixture's file
  // again and nothing said yet.
  void startUpWithoutPreferences() {
    // This removes the default preferences file so Event_Open starts from none. Event_Open points
    // PrefFile at the default location, as startUpDropsAStoredFileThatVanished checks, so the
    // fixture's own path is put back afterwards. Start-up messages are cleared so they don't count
    // against the test.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Harrowend/MacPrefsSkirmora.txt"));
    const QString kept = prefFile();
    app->Event_Open();
    app->prefs().PrefFile = kept;
    fake.msgBox.shown.clear();
  }

  // The Open command, the person picking `path` (empty: cancelling).
  void open(const QString &path) {
    // The answer must be set before the trigger, because the fake dialog hands it back when the
    // command asks.
    fake.fileDialog.answer = path;
    app->menuBar().item(QStringLiteral("MenuOpen"))->trigger();
  }

  // The paths the preferences file holds, then its index line.
  QStringList stored() const {
    const QStringList lines = linesOf(prefFile());
    if (lines.size() < 21)
      return {QStringLiteral("<no file>")};
    const int n = lines[14].toInt();
    return lines.mid(15, n + 1);
  }

  QStringList displayTexts() const {
    QStringList out;
    // Only the first NbrRecents rows count as live rows.
    for (int i = 0; i < app->recents().NbrRecents(); ++i)
      out << app->recents().rows().at(i).display;
    return out;
  }

  QMenu *fileMenu() const { return app->menuBar().menu(QStringLiteral("FichierMenu")); }

  // "name: caption" of each File menu item a person sees.
  QStringList visibleFileMenu() const {
    QStringList out;
    for (const QAction *a : fileMenu()->actions())
      if (a->isVisible())
        out << a->objectName() + QStringLiteral(": ") + Mnemonics::visibleText(a->text());
    return out;
  }

  QMenu *recentsMenu() const {
    // MenuRecentItem is null once the list is empty (eraseAsksFirst checks this), so callers must
    // handle a null menu.
    const QAction *item = app->recents().MenuRecentItem();
    return item ? item->menu() : nullptr;
  }

  // findChildren searches recursively, so it reaches the Open and Remove choices nested in each
  // row's own submenu. It returns null when no entry matches. Tests that dereference the result
  // directly rely on that entry being present.
  SubMenu *entry(SubMenu::Kind kind, int tag) const {
    QMenu *menu = recentsMenu();
    if (!menu)
      return nullptr;
    for (SubMenu *item : menu->findChildren<SubMenu *>())
      if (item->kind() == kind && item->tag() == tag)
        return item;
    return nullptr;
  }

  // Declaration order matters. The App is built last from fake.desktop and destroyed first, so it
  // never outlives the desktop it was given.
  FakeDesktop fake;
  QTemporaryDir dir;
  std::unique_ptr<App> app;
};

} // namespace

// The recent-files list: the Open command, the submenu and its entries, what
// the preferences keep of it, and documents handed over from outside.
class TestRecents : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  // This runs before every test function. It undoes the default locale that
  // openAddsOneRowPerDisplayText changes for its rows.
  void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

  // One row is kept per display text, written "folder:name", and letter case is ignored when
  // comparing them. For example, Docs/game.bef opened from two different folders keeps only the
  // first path.
  void openAddsOneRowPerDisplayText_data() {
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("kept"); // of the opened files, in list order
    QTest::addColumn<QString>("locale");
    QTest::newRow("the same file twice")
        << QStringList{"Docs/game.bef", "Docs/game.bef"} << QStringList{"Docs:game.bef"}
        << QStringList{"Docs/game.bef"} << "en_US";
    QTest::newRow("game.bef in two folders named Docs")
        << QStringList{"one/Docs/game.bef", "two/Docs/game.bef"} << QStringList{"Docs:game.bef"}
        << QStringList{"one/Docs/game.bef"} << "en_US";
    QTest::newRow("letter case aside")
        << QStringList{"Docs/Game.bef", "docs/game.bef"} << QStringList{"Docs:Game.bef"}
        << QStringList{"Docs/Game.bef"} << "en_US";
    // The rows come out sorted by display text, not by the order they were opened. Gamma follows
    // beta in every locale listed, including "C", which shows the comparison ignores case.
    for (const char *locale : {"en_US", "de_DE", "C"}) {
      QTest::addRow("by display text, not by time, %s", locale)
          << QStringList{"Docs/beta.bef", "Docs/Gamma.ref", "Docs/alpha.bef"}
          << QStringList{"Docs:alpha.bef", "Docs:beta.bef", "Docs:Gamma.ref"}
          << QStringList{"Docs/alpha.bef", "Docs/beta.bef", "Docs/Gamma.ref"}
          << QString::fromLatin1(locale);
    }
    QTest::newRow("extension in capitals")
        << QStringList{"Docs/LOUD.REF"} << QStringList{"Docs:LOUD.REF"}
        << QStringList{"Docs/LOUD.REF"} << "en_US";
  }
  void openAddsOneRowPerDisplayText() {
    QFETCH(QStringList, opened);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, kept);
    QFETCH(QString, locale);
    // The collation of the user's locale; letter case never decides.
    QLocale::setDefault(QLocale(locale));
    Fixture f(env.configFolder(), Language::English);
    for (const QString &relative : opened) {
      // The file is deleted before each pick, so the check below proves that this particular pick
      // wrote it.
      QFile::remove(f.prefFile());
      f.open(f.doc(relative));
      // Each pick is stored at once, whether it made a row or not.
      QVERIFY(QFile::exists(f.prefFile()));
    }
    QCOMPARE(f.fake.fileDialog.asked, opened.size());
    QCOMPARE(f.fake.fileDialog.filter, QStringLiteral("MyBinFiles (*.bef *.ref)"));
    QCOMPARE(f.fake.fileDialog.caption, QStringLiteral("Open"));
    QCOMPARE(f.displayTexts(), rows);
    QStringList paths;
    for (const QString &relative : kept)
      paths << f.dir.path() + QStringLiteral("/docs/") + relative;
    QCOMPARE(f.app->recents().paths(), paths);
    // Each stored list ends with the index line, which stays "-1" here because no test sets
    // RecentIndex.
    QCOMPARE(f.stored(), paths + QStringList{QStringLiteral("-1")});
    QVERIFY(f.fake.msgBox.shown.isEmpty());
  }

  void aCancelledOrStrayPickChangesNothing_data() {
    QTest::addColumn<QString>("picked");
    QTest::newRow("cancelled") << QString();
    // A name typed into the dialog may be anything.
    QTest::newRow("not a document") << QStringLiteral("notes.txt");
    QTest::newRow("a folder named like one") << QStringLiteral("folder.bef/");
  }
  void aCancelledOrStrayPickChangesNothing() {
    QFETCH(QString, picked);
    Fixture f(env.configFolder(), Language::English);
    f.open(f.doc(QStringLiteral("kept.bef")));
    QFile::remove(f.prefFile());
    QString path;
    // A trailing slash marks a case where a folder is made instead of a file.
    if (picked.endsWith(QLatin1Char('/'))) {
      path = f.dir.path() + QStringLiteral("/docs/") + picked;
      QVERIFY(QDir().mkpath(path));
    } else if (!picked.isEmpty()) {
      path = f.doc(picked);
    }
    f.open(path);
    // The dialog was shown twice, but the second pick added no row and wrote no file.
    QCOMPARE(f.fake.fileDialog.asked, 2);
    QCOMPARE(f.displayTexts(), QStringList{QStringLiteral("docs:kept.bef")});
    QVERIFY(!QFile::exists(f.prefFile()));
  }

  void theSubmenuHoldsTheRowsTheSeparatorAndErase() {
    Fixture f(env.configFolder(), Language::English);
    // Before any document is opened, the recents entry is not visible at all. Quit's caption reads
    // "Quitter" even in English.
    QCOMPARE(
        f.visibleFileMenu(),
        (QStringList{"MenuOpen: Open", "FilePrtOptions: Printer options...", "FileQuit: Quitter"}));
    // The three names are opened out of order. The submenu still lists them sorted.
    for (const char *name : {"zulu.ref", "Tom & Jerry.bef", "alpha.bef"})
      f.open(f.doc(QLatin1String(name)));

    // Between Open and the page-setup item; the placeholder stays hidden.
    QCOMPARE(f.visibleFileMenu(),
             (QStringList{"MenuOpen: Open", "MenuRecent: Open a recent file",
                          "FilePrtOptions: Printer options...", "FileQuit: Quitter"}));
    // The submenu item is inserted at RecentsPosition among the File menu's actions, which puts it
    // between Open and the page-setup item.
    QCOMPARE(f.fileMenu()->actions().indexOf(f.app->recents().MenuRecentItem()),
             RecentFiles::RecentsPosition);
    // The menu bar's "MenuRecent" action is a separate, hidden action from the submenu item. The
    // visible item shown by visibleFileMenu carries the same object name.
    QAction *placeholder = f.app->menuBar().item(QStringLiteral("MenuRecent"));
    QVERIFY(placeholder != f.app->recents().MenuRecentItem());
    QVERIFY(!placeholder->isVisible());
    QCOMPARE(placeholder->text(), QStringLiteral("Recent files list"));

    QVERIFY(f.recentsMenu());
    // An "&" of a file name is shown, not taken for a mnemonic.
    QCOMPARE(describe(*f.recentsMenu()),
             (QStringList{"docs:alpha.bef #1 [Open #1, Remove from list #1]",
                          "docs:Tom && Jerry.bef #2 [Open #2, Remove from list #2]",
                          "docs:zulu.ref #3 [Open #3, Remove from list #3]", "- #4",
                          "Erase the recent files list #5"}));
    // Only the three kinds of choice do something.
    QVERIFY(!f.entry(SubMenu::Kind::File, 1)->Event_Action());
    QVERIFY(!f.entry(SubMenu::Kind::Separator, 4)->Event_Action());
    QVERIFY(f.fake.msgBox.shown.isEmpty());
  }

  void eraseAsksFirst_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("title");
    const QString en = QStringLiteral("You really want to delete the list of recent files ?");
    const QString de =
        QStringLiteral("Sie wollen wirklich die Liste der zuletzt geöffneten Dateien löschen?");
    QTest::newRow("English, No") << 0 << MsgAnswer::No << en
                                 << QStringLiteral("Erase the recent files list");
    QTest::newRow("English, Yes") << 0 << MsgAnswer::Yes << en
                                  << QStringLiteral("Erase the recent files list");
    QTest::newRow("French, Yes")
        << 1 << MsgAnswer::Yes
        << QStringLiteral("Vous voulez vraiment effacer la liste des fichiers récents ?")
        << QStringLiteral("Efface la liste des fichiers récents");
    QTest::newRow("German, No") << 2 << MsgAnswer::No << de
                                << QStringLiteral("Erase den letzten Dateilisten");
    QTest::newRow("German, Yes") << 2 << MsgAnswer::Yes << de
                                 << QStringLiteral("Erase den letzten Dateilisten");
  }
  void eraseAsksFirst() {
    QFETCH(int, langage);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, title);
    Fixture f(env.configFolder(), langage);
    f.open(f.doc(QStringLiteral("a.bef")));
    f.open(f.doc(QStringLiteral("b.ref")));
    const QStringList before = f.visibleFileMenu();
    const QStringList rows = f.displayTexts();
    QFile::remove(f.prefFile());

    // The queued answer is what the message box returns when Erase asks its question.
    f.fake.msgBox.answers.enqueue(answer);
    // With two rows, the tags are 1 and 2 for the rows, 3 for the separator and 4 for Erase.
    SubMenu *erase = f.entry(SubMenu::Kind::Erase, 4);
    QVERIFY(erase);
    QCOMPARE(erase->text(), title);
    erase->trigger();

    QCOMPARE(f.fake.msgBox.shown.size(), 1);
    QCOMPARE(f.fake.msgBox.shown[0].text, question);
    QCOMPARE(f.fake.msgBox.shown[0].style, MsgStyle::ExclamationYesNo);
    QCOMPARE(f.fake.msgBox.shown[0].title, title);
    // Answering No leaves the rows, the menu and the preferences file as they were.
    if (answer == MsgAnswer::No) {
      QCOMPARE(f.displayTexts(), rows);
      QCOMPARE(f.visibleFileMenu(), before);
      QVERIFY(!QFile::exists(f.prefFile()));
      return;
    }
    // Answering Yes empties the list and removes the submenu item. The file is then written with
    // no paths and the index "-1".
    QCOMPARE(f.app->recents().NbrRecents(), 0);
    QCOMPARE(f.app->recents().MenuRecentItem(), nullptr);
    QStringList names;
    for (const QAction *a : f.fileMenu()->actions())
      if (a->isVisible())
        names << a->objectName();
    QCOMPARE(names, (QStringList{"MenuOpen", "FilePrtOptions", "FileQuit"}));
    QCOMPARE(f.stored(), QStringList{QStringLiteral("-1")});
  }

  void openAnnouncesAFileThatIsThere_data() {
    QTest::addColumn<int>("langage");
    QTest::newRow("English") << 0;
    QTest::newRow("German") << 2;
  }
  void openAnnouncesAFileThatIsThere() {
    QFETCH(int, langage);
    Fixture f(env.configFolder(), langage);
    f.open(f.doc(QStringLiteral("game.bef")));
    QFile::remove(f.prefFile());
    // The announcement text is the same in English and in German. Opening an existing row writes
    // no preferences.
    f.entry(SubMenu::Kind::Open, 1)->trigger();
    QCOMPARE(f.fake.msgBox.shown.size(), 1);
    QCOMPARE(f.fake.msgBox.shown[0].text, QStringLiteral("Ouverture de game.bef"));
    QCOMPARE(f.fake.msgBox.shown[0].style, 0);
    QCOMPARE(f.displayTexts(), QStringList{QStringLiteral("docs:game.bef")});
    QVERIFY(!QFile::exists(f.prefFile()));
  }

  void openOfAVanishedFileDropsItAndSaysSo_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("report");
    QTest::newRow("English") << 0 << QStringLiteral("File not found. (gone.bef).");
    QTest::newRow("French") << 1 << QStringLiteral("Fichier introuvable. (gone.bef).");
  }
  void openOfAVanishedFileDropsItAndSaysSo() {
    QFETCH(int, langage);
    QFETCH(QString, report);
    Fixture f(env.configFolder(), langage);
    const QString stays = f.doc(QStringLiteral("stays.bef"));
    const QString gone = f.doc(QStringLiteral("gone.bef"));
    f.open(stays);
    f.open(gone);
    // Sorted, "docs:gone.bef" comes before "docs:stays.bef", so row 1 is gone.bef. Dropping that
    // row resets the stored index from 1 to "-1".
    editSettings(*f.app, [&](Settings &s) { s.RecentIndex = 1; });
    QVERIFY(QFile::remove(gone));
    QFile::remove(f.prefFile());

    f.entry(SubMenu::Kind::Open, 1)->trigger();

    QCOMPARE(f.displayTexts(), QStringList{QStringLiteral("docs:stays.bef")});
    QCOMPARE(f.stored(), (QStringList{stays, QStringLiteral("-1")}));
    QCOMPARE(f.fake.msgBox.shown.size(), 1);
    QCOMPARE(f.fake.msgBox.shown[0].text, report);
    // What remains is one row, the separator and Erase.
    QCOMPARE(describe(*f.recentsMenu()).size(), 3);
  }

  void removeAndCaptionsFollowALanguageChangeInTheDialog() {
    Fixture f(env.configFolder(), Language::French);
    const QString first = f.doc(QStringLiteral("first.bef"));
    const QString second = f.doc(QStringLiteral("second.ref"));
    f.open(first);
    f.open(second);
    QCOMPARE(describe(*f.recentsMenu()),
             (QStringList{"docs:first.bef #1 [Ouvrir #1, Retirer de la liste #1]",
                          "docs:second.ref #2 [Ouvrir #2, Retirer de la liste #2]", "- #3",
                          "Efface la liste des fichiers récents #4"}));

    // This callback runs while the modal preferences dialog is up. It picks German and confirms.
    // The static_cast relies on DoPrefs showing a PrefsDlg.
    f.fake.modal.whileShown = [](QDialog &window) {
      auto &dlg = static_cast<PrefsDlg &>(window);
      dlg.PPLangage().setCurrentIndex(GermanRow);
      dlg.PBOk().click();
    };
    f.app->DoPrefs();
    QCOMPARE(f.app->texts().Langage(), Language::German);

    // The language change recaptions the submenu item, every entry in it, and the hidden
    // placeholder.
    QCOMPARE(f.recentsMenu()->menuAction()->text(), QStringLiteral("Letzte Datei öffnen"));
    QCOMPARE(describe(*f.recentsMenu()),
             (QStringList{"docs:first.bef #1 [Öffnen #1, Aus Liste entfernen #1]",
                          "docs:second.ref #2 [Öffnen #2, Aus Liste entfernen #2]", "- #3",
                          "Erase den letzten Dateilisten #4"}));
    QCOMPARE(f.app->menuBar().item(QStringLiteral("MenuRecent"))->text(),
             QStringLiteral("Neueste Dateien Liste"));

    QFile::remove(f.prefFile());
    // Removing row 1 renumbers what remains: second.ref becomes #1, the separator #2 and Erase #3.
    // The change is written to the preferences file.
    f.entry(SubMenu::Kind::Remove, 1)->trigger();
    QCOMPARE(f.displayTexts(), QStringList{QStringLiteral("docs:second.ref")});
    QCOMPARE(f.stored(), (QStringList{second, QStringLiteral("-1")}));
    QCOMPARE(describe(*f.recentsMenu()),
             (QStringList{"docs:second.ref #1 [Öffnen #1, Aus Liste entfernen #1]", "- #2",
                          "Erase den letzten Dateilisten #3"}));
    // The remaining entries still reach their own row.
    f.entry(SubMenu::Kind::Open, 1)->trigger();
    QCOMPARE(f.fake.msgBox.shown.last().text, QStringLiteral("Ouverture de second.ref"));
  }

  void startUpDropsAStoredFileThatVanished_data() {
    QTest::addColumn<bool>("vanished");
    QTest::addColumn<QString>("index");
    QTest::newRow("both there: the index stays") << false << QStringLiteral("1");
    QTest::newRow("one vanished: the index is reset") << true << QStringLiteral("-1");
  }
  void startUpDropsAStoredFileThatVanished() {
    QFETCH(bool, vanished);
    QFETCH(QString, index);
    QTemporaryDir docs(env.configFolder() + QStringLiteral("/start-XXXXXX"));
    const QString kept = docs.path() + QStringLiteral("/Docs/kept.bef");
    const QString gone = docs.path() + QStringLiteral("/Docs/gone.ref");
    writeBytes(kept, "document");
    if (!vanished)
      writeBytes(gone, "document");
    const QString prefs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/Harrowend/MacPrefsSkirmora.txt");
    // The stored list holds gone then kept, with index 1, followed by the lines after the list
    // that the reader expects.
    writeBytes(prefs, "PrefsVersion\n5\nRef Length\n120.25000\nUnits\n0\nLangage\n0\n"
                      "Orientation\n1\nOld MW position\n0\n0\nNbrRecents\n2\n" +
                          gone.toUtf8() + "\n" + kept.toUtf8() +
                          "\n1\nCheckAtStart\nfalse\n0\n<\n=\n");

    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), quietUpdater());
    app.Event_Open();
    QCOMPARE(app.prefs().PrefFile, prefs);
    // Longueur is read from the "Ref Length" line.
    QCOMPARE(app.settings().Longueur, 120.25);
    const QStringList paths = vanished ? QStringList{kept} : QStringList{gone, kept};
    QCOMPARE(app.recents().paths(), paths);
    QCOMPARE(app.settings().RecentIndex, index.toInt());
    QAction *item = app.recents().MenuRecentItem();
    QVERIFY(item && item->isVisible());
    QCOMPARE(item->text(), QStringLiteral("Open a recent file"));
    // The submenu holds the rows, the separator and Erase, hence the two extra entries.
    QCOMPARE(describe(*item->menu()).size(), paths.size() + 2);
    QVERIFY(fake.msgBox.shown.isEmpty());

    QVERIFY(app.WritePreferences());
    const QStringList lines = linesOf(prefs);
    // The file written back keeps the 21-line frame plus one line per path, and ends the list with
    // the index line, which is reset only if a row was dropped.
    QCOMPARE(lines.size(), 21 + paths.size());
    QCOMPARE(lines.mid(15, paths.size() + 1), paths + QStringList{index});
  }

  void documentsFromOutsideJoinTheListAndTheOthersAreReported() {
    Fixture f(env.configFolder(), Language::English);
    f.startUpWithoutPreferences();
    const QString doc = f.doc(QStringLiteral("Docs/level.bef"));
    const QString other = f.doc(QStringLiteral("Other/Match.REF"));
    const QString folder = f.dir.path() + QStringLiteral("/docs/folder.bef");
    QVERIFY(QDir().mkpath(folder));

    // The five documents are a good one, a wrong extension, a folder named like a document, a
    // missing file and an upper-case .REF.
    f.app->openDocuments({doc, f.doc(QStringLiteral("notes.txt")), folder,
                          f.dir.path() + QStringLiteral("/missing.ref"), other});

    // Display texts keep the folder's own letter case ("Docs", "Other") and the file name's case.
    QCOMPARE(f.displayTexts(), (QStringList{"Docs:level.bef", "Other:Match.REF"}));
    QCOMPARE(f.stored(), (QStringList{doc, other, QStringLiteral("-1")}));
    QCOMPARE(f.fake.msgBox.shown.size(), 3);
    QCOMPARE(f.fake.msgBox.shown[0].text, QStringLiteral("Ouverture de level.bef"));
    QCOMPARE(f.fake.msgBox.shown[1].text, QStringLiteral("Ouverture de Match.REF"));
    // Those left aside are told, together, after the others.
    QCOMPARE(f.fake.msgBox.shown[2].text,
             QStringLiteral("notes.txt\nInvalid name or file already exist.\n\n"
                            "folder.bef\nInvalid name or file already exist.\n\n"
                            "missing.ref\nFile not found."));
    // The submenu holds two rows, the separator and Erase.
    QCOMPARE(describe(*f.recentsMenu()).size(), 4);
  }

  // The list keeps the documents opened last; the file it leaves, the
  // largest the program can write (every row at the longest path the system
  // opens, in two-byte characters), starts the next run with all of them.
  // Unbounded, these documents would make a file beyond what the reader
  // takes.
  void theListKeepsTheNewestAndItsFileReadsBackWhole() {
    Fixture f(env.configFolder(), Language::English);
    f.startUpWithoutPreferences();

    // Folders of 127 two-byte characters, as deep as the longest path needs.
    QString folder = f.dir.path() + QStringLiteral("/docs");
    // In UTF-8, U+00EB takes two bytes, so each folder component is 254 bytes. The loop adds
    // another component only while a slash and at least 200 bytes for the file name still fit
    // within MaxPathBytes.
    const QString deep = QString(127, QChar(0x00eb));
    while (folder.toUtf8().size() + 1 + 254 + 1 + 200 <= SettingsFile::MaxPathBytes)
      folder += QLatin1Char('/') + deep;
    QVERIFY(QDir().mkpath(folder));
    // This makes ten more full-length paths than MaxBytes could hold, so a list without a cap
    // would overflow the reader's limit.
    const int count = int(SettingsFile::MaxBytes / SettingsFile::MaxPathBytes) + 10;
    QStringList opened;
    for (int i = 0; i < count; ++i) {
      // The name starts with a zero-padded index, so "0000-" is 5 bytes. Two-byte characters are
      // added while they fit, then 'x' pads to exactly `room`. For example, with room 200: 5 +
      // 97×2 = 199 bytes, then one 'x' gives 200. Room leaves out the slash and ".bef", so the
      // whole path is exactly MaxPathBytes.
      QString name = QStringLiteral("%1-").arg(i, 4, 10, QLatin1Char('0'));
      const qsizetype room = SettingsFile::MaxPathBytes - folder.toUtf8().size() - 1 - 4;
      QVERIFY(room > 5 && room <= 250);
      while (name.toUtf8().size() + 2 <= room)
        name += QChar(0x00e9);
      while (name.toUtf8().size() < room)
        name += QLatin1Char('x');
      const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".bef");
      QCOMPARE(path.toUtf8().size(), SettingsFile::MaxPathBytes);
      writeBytes(path, "document");
      opened << path;
    }
    // In the order given: the first ones are the oldest.
    f.app->openDocuments(opened);

    // A second App reads the file written by the first. No message shows that the reader took the
    // whole file.
    FakeDesktop fake;
    App next(fake.desktop, testResourcesFolder(), quietUpdater());
    next.prefs().Locate();
    next.prefs().PrefFile = f.prefFile();
    next.ReadPreferences();
    QCOMPARE(fake.msgBox.shown.size(), 0);

    // Only the last MaxRecents paths opened survive.
    const QStringList newest = opened.mid(count - SettingsFile::MaxRecents);
    QCOMPARE(next.recents().paths(), newest);
    QCOMPARE(f.app->recents().paths(), newest);
    const QByteArray bytes = readBytes(f.prefFile());
    // The file must be larger than MaxRecents × MaxPathBytes, which proves each row was written at
    // full length, yet still within MaxWrittenBytes.
    QVERIFY2(bytes.size() > SettingsFile::MaxRecents * SettingsFile::MaxPathBytes,
             QByteArray::number(bytes.size()));
    QVERIFY(bytes.size() <= SettingsFile::MaxWrittenBytes);
    QCOMPARE(f.stored(), newest + QStringList{QStringLiteral("-1")});

    // Opened again, an old row is as recent as a new one.
    f.app->openDocuments({newest.first(), opened.first()});
    QVERIFY(f.app->recents().paths().contains(newest.first()));
    QVERIFY(f.app->recents().paths().contains(opened.first()));
    QVERIFY(!f.app->recents().paths().contains(newest.at(1)));
  }

  // The file manager starts the program with the document: it is taken once
  // the preferences are read and the information window is closed, so the
  // stored settings survive and one window at a time waits for the player.
  void documentsGivenAtStartWaitForTheStartUpToEnd() {
    QTemporaryDir docs(env.configFolder() + QStringLiteral("/given-XXXXXX"));
    const QString doc = docs.path() + QStringLiteral("/Docs/level.bef");
    const QString stored = docs.path() + QStringLiteral("/Docs/older.ref");
    writeBytes(doc, "document");
    writeBytes(stored, "document");
    const QString prefs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/Harrowend/MacPrefsSkirmora.txt");
    writeBytes(prefs, "PrefsVersion\n5\nRef Length\n99.50000\nUnits\n0\nLangage\n0\n"
                      "Orientation\n1\nOld MW position\n0\n0\nNbrRecents\n1\n" +
                          stored.toUtf8() + "\n0\nCheckAtStart\nfalse\n0\nq\nw\n");

    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), quietUpdater());
    // Given before Event_Open, the document is held back: nothing is announced yet.
    app.openDocuments({doc});
    QVERIFY(fake.msgBox.shown.isEmpty());
    int shownWhileInformation = -1;
    // This records how many messages had appeared while the information window was open.
    fake.modal.whileShown = [&](QDialog &) { shownWhileInformation = fake.msgBox.shown.size(); };

    app.Event_Open();

    QCOMPARE(fake.modal.shown.size(), 1);
    // The only modal window shown is the information window, and no message box had appeared while
    // it was open.
    QCOMPARE(fake.modal.shown[0], &app.winfos());
    QCOMPARE(shownWhileInformation, 0);
    QCOMPARE(fake.msgBox.shown.size(), 1);
    QCOMPARE(fake.msgBox.shown[0].text, QStringLiteral("Ouverture de level.bef"));
    QCOMPARE(app.recents().paths(), (QStringList{doc, stored}));
    const QStringList lines = linesOf(prefs);
    QCOMPARE(lines.value(3), QStringLiteral("99.50000"));
    // The count, the new document, the stored one and the index "0" follow the stored "Ref Length"
    // value. The hand-written last two lines come through unchanged, so start-up did not overwrite
    // the stored settings.
    QCOMPARE(lines.mid(14, 4), (QStringList{"2", doc, stored, "0"}));
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"q", "w"}));
  }

  void withoutAFileMenuTheBuildSaysSo() {
    FakeDesktop fake;
    LiveTexts live;
    // This builds RecentFiles on its own, with hooks: no menu bar, writes that succeed, and files
    // that always exist.
    RecentFiles::Hooks hooks;
    hooks.menuBar = [] { return nullptr; };
    hooks.writePreferences = [] { return true; };
    hooks.fileExists = [](const FileRef &) { return true; };
    RecentFiles recents(fake.msgBox, fake.fileDialog, live.texts, hooks);
    recents.AddRecent(FileRef(QStringLiteral("/Docs/game.bef")));
    // The row is added even so, but no submenu item is made, and one message with style 0 reports
    // this.
    QCOMPARE(recents.NbrRecents(), 1);
    QCOMPARE(recents.MenuRecentItem(), nullptr);
    QCOMPARE(fake.msgBox.shown.size(), 1);
    QCOMPARE(fake.msgBox.shown[0].text, QStringLiteral("parent is nil!"));
    QCOMPARE(fake.msgBox.shown[0].style, 0);
  }
};

QTEST_MAIN(TestRecents)
#include "tst_recents.moc"
