/*
 * Tests the main menu bar: its menus and items in order with their shortcuts and separators, item
 * lookup by object name, captions that follow the language setting, the Tools menu hidden after
 * start-up, and that clicks and shortcuts reach the handlers. The helpers turn a menu or the bar
 * into lists of object names, so each check is a single comparison. Some tests build a bare
 * MainMenuBar over LiveTexts, and others build a full App on a FakeDesktop and reach its bar
 * through probe.
 */
#include "app/App.h"
#include "game/MW.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "support/TestEnvironment.h"
#include "windows/MainMenuBar.h"
#include "windows/Winfos.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

// "name" for an item, "name [shortcut]" when it has one, "name -" for a
// separator.
QStringList describe(const QMenu &menu) {
  QStringList out;
  for (const QAction *a : menu.actions()) {
    // PortableText gives the same shortcut text on every platform, such as "Ctrl+O", so the
    // expected lists in menuTree_data do not change with the system running the test.
    QString d = a->objectName();
    if (a->isSeparator())
      d += QStringLiteral(" -");
    else if (!a->shortcut().isEmpty())
      d += QStringLiteral(" [") + a->shortcut().toString(QKeySequence::PortableText) +
           QLatin1Char(']');
    out << d;
  }
  return out;
}

// Lists the object names of the bar's top-level actions in bar order. With visibleOnly set, hidden
// titles drop out, and toolsMenuIsHiddenAfterStartUp relies on this to see that Tools is missing.
QStringList titles(const QMenuBar &bar, bool visibleOnly) {
  QStringList out;
  for (const QAction *a : bar.actions())
    if (!visibleOnly || a->isVisible())
      out << a->objectName();
  return out;
}

} // namespace

class TestMenu : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  // Each row names a menu by object name and lists its items in describe's format. Separators have
  // object names such as "UntitledMenu1", so their place in the order is checked as well.
  void menuTree_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << QStringLiteral("FichierMenu")
                          << QStringList{QStringLiteral("MenuOpen [Ctrl+O]"),
                                         QStringLiteral("MenuRecent"),
                                         QStringLiteral("FilePrtOptions"),
                                         QStringLiteral("FileQuit [Ctrl+Q]")};
    QTest::newRow("Edit") << QStringLiteral("EditMenu")
                          << QStringList{QStringLiteral("EditUndo [Ctrl+Z]"),
                                         QStringLiteral("UntitledMenu1 -"),
                                         QStringLiteral("EditCut [Ctrl+X]"),
                                         QStringLiteral("EditCopy [Ctrl+C]"),
                                         QStringLiteral("EditPaste [Ctrl+V]"),
                                         QStringLiteral("EditEffacer"),
                                         QStringLiteral("UntitledMenu0 -"),
                                         QStringLiteral("EditSelectAll [Ctrl+A]")};
    QTest::newRow("Tools") << QStringLiteral("MenuTools")
                           << QStringList{QStringLiteral("MenuShowHideTools")};
    QTest::newRow("Help") << QStringLiteral("AideMenu")
                          << QStringList{QStringLiteral("AideHelp [F1]"),
                                         QStringLiteral("MenuHome"),
                                         QStringLiteral("AidePreferences [Ctrl+,]"),
                                         QStringLiteral("UntitledSeparator0 -"),
                                         QStringLiteral("AideApropos [Ctrl+:]"),
                                         QStringLiteral("MenuCheckUpdate [Ctrl+;]")};
  }
  void menuTree() {
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    LiveTexts live;
    MainMenuBar bar(live.texts);
    // Every row also checks the bar's four titles, hidden ones included, in this order.
    QCOMPARE(titles(bar, false),
             QStringList({QStringLiteral("FichierMenu"), QStringLiteral("EditMenu"),
                          QStringLiteral("MenuTools"), QStringLiteral("AideMenu")}));
    QMenu *m = bar.menu(menu);
    QVERIFY(m);
    QCOMPARE(describe(*m), items);
    // Every item must be visible. Items in the other menus must also be enabled, but in the Edit
    // menu only the separators are checked for that.
    for (const QAction *a : m->actions()) {
      QVERIFY(a->isVisible());
      // The Edit items follow the focused text field (tst_editmenu).
      if (menu != QStringLiteral("EditMenu") || a->isSeparator())
        QVERIFY(a->isEnabled());
    }
  }

  // item searches by object name below the bar's top level: a menu title (File), a submenu in File
  // (Recent, empty when built), and an item in Help. An unknown name gives nullptr.
  void itemsAreFoundAtAnyDepth() {
    LiveTexts live;
    MainMenuBar bar(live.texts);
    QAction *file = bar.item(QStringLiteral("FichierMenu"));
    QVERIFY(file && file->menu());
    QVERIFY(bar.actions().contains(file));
    QAction *recent = bar.item(QStringLiteral("MenuRecent"));
    QVERIFY(recent && recent->menu());
    QVERIFY(recent->menu()->isEmpty());
    // Recent sits second in File, right after Open.
    QCOMPARE(bar.menu(QStringLiteral("FichierMenu"))->actions().at(1), recent);
    QAction *update = bar.item(QStringLiteral("MenuCheckUpdate"));
    QVERIFY(update && bar.menu(QStringLiteral("AideMenu"))->actions().contains(update));
    QCOMPARE(bar.item(QStringLiteral("NoSuchItem")), nullptr);
  }

  // Quit and Home keep fixed captions while the language is English. Row "German quit" in
  // captionsFollowTheLanguage_data shows that Quit also reads "Quitter" in German.
  void fixedCaptions() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    editSettings(app, [&](Settings &s) { s.Langage = Language::English; });
    app.SetTexts();
    MainMenuBar &bar = probe(app).menuBar();
    QCOMPARE(bar.item(QStringLiteral("FileQuit"))->text(), QStringLiteral("Quitter"));
    QCOMPARE(bar.item(QStringLiteral("MenuHome"))->text(), QStringLiteral("Harrowend House"));
  }

  void captionsFollowTheLanguage_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    // langage is the raw settings value: 0 English, 1 French and 2 German, as the row names show.
    const auto row = [](const char *name, int langage, const char *item, const QString &text) {
      QTest::newRow(name) << langage << QString::fromLatin1(item) << text;
    };
    row("English File", 0, "FichierMenu", QStringLiteral("&File"));
    row("French File", 1, "FichierMenu", QStringLiteral("&Fichier"));
    row("German File", 2, "FichierMenu", QStringLiteral("&Ablage"));
    row("English Copy", 0, "EditCopy", QStringLiteral("C&opy"));
    row("French Copy", 1, "EditCopy", QStringLiteral("C&opier"));
    row("German Edit", 2, "EditMenu", QStringLiteral("&Bearbeiten"));
    row("German page setup", 2, "FilePrtOptions", QStringLiteral("&Papierformat ..."));
    row("French help", 1, "AideHelp", QStringLiteral("&Aide de Skirmora..."));
    row("German preferences", 2, "AidePreferences", QStringLiteral("&Einstellungen ..."));
    row("German tools", 2, "MenuShowHideTools", QStringLiteral("&Werkzeugepalette einblenden"));
    row("German quit", 2, "FileQuit", QStringLiteral("Quitter"));
  }
  void captionsFollowTheLanguage() {
    QFETCH(int, langage);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    // Each target language is reached from each starting language, so a caption must not depend on
    // the previous one. For example, German File reads "&Ablage" whether it comes from English,
    // French or German.
    for (int before : {0, 1, 2}) {
      editSettings(app, [&](Settings &s) { s.Langage = before; });
      app.SetTexts();
      editSettings(app, [&](Settings &s) { s.Langage = langage; });
      app.SetTexts();
      QCOMPARE(probe(app).menuBar().item(item)->text(), caption);
    }
  }

  // Start-up builds the Tools menu and hides it: its title is not on the bar.
  void toolsMenuIsHiddenAfterStartUp() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    // Event_Open runs the start-up that builds and then hides the Tools menu.
    app.Event_Open();
    MainMenuBar &bar = probe(app).menuBar();
    QCOMPARE(titles(bar, true),
             QStringList({QStringLiteral("FichierMenu"), QStringLiteral("EditMenu"),
                          QStringLiteral("AideMenu")}));
    QVERIFY(!bar.item(QStringLiteral("MenuShowHideTools"))->isVisible());
    probe(app).mw().show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe(app).mw()));
    // Once the window is exposed, the hidden Tools title takes up no space on the bar, while Help
    // has real geometry. So the title is truly missing from the bar and not just flagged hidden.
    QVERIFY(bar.actionGeometry(bar.item(QStringLiteral("MenuTools"))).isEmpty());
    QVERIFY(!bar.actionGeometry(bar.item(QStringLiteral("AideMenu"))).isEmpty());
  }

  void commandsReachTheirHandlers() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    editSettings(app, [&](Settings &s) { s.Langage = Language::German; });
    app.SetTexts();
    MainMenuBar &bar = probe(app).menuBar();

    // Home opens the products URL from the current texts. With German set, that URL ends in
    // ProductsGerman.html.
    bar.item(QStringLiteral("MenuHome"))->trigger();
    QCOMPARE(fake.urls.opened, QList<QUrl>{QUrl(probe(app).texts()[Txt::UrlProducts])});
    QVERIFY(fake.urls.opened.first().toString().endsWith(QStringLiteral("ProductsGerman.html")));

    editSettings(app, [&](Settings &s) { s.RightBottomKey = QStringLiteral("k"); });
    QString shownKeyText;
    // The label is read while the dialog is modal, through the fake's hook, because that is when
    // the text built from RightBottomKey "k" is on show.
    fake.modal.whileShown = [&](QDialog &) { shownKeyText = probe(app).winfos().Label2().text(); };
    bar.item(QStringLiteral("AideHelp"))->trigger();
    QCOMPARE(fake.modal.shown, QList<QDialog *>{&probe(app).winfos()});
    QCOMPARE(shownKeyText, QStringLiteral("pour lancer la fusée k"));

    // Quit only sets the quitting flag. The counts below show that it asks nothing through a
    // message box or a file dialog.
    QVERIFY(!app.isQuitting());
    bar.item(QStringLiteral("FileQuit"))->trigger();
    QVERIFY(app.isQuitting());
    // Nothing else was asked of the desktop.
    QCOMPARE(fake.msgBox.shown.size(), 0);
    QCOMPARE(fake.fileDialog.asked, 0);
  }

  // The keyboard reaches the items through the main window.
  void shortcutsTriggerTheirItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Keys and modifiers are stored as int in the data columns and cast back to Qt::Key and
    // KeyboardModifiers when the key is pressed.
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("open") << QStringLiteral("MenuOpen") << int(Qt::Key_O) << ctrl;
    QTest::newRow("quit") << QStringLiteral("FileQuit") << int(Qt::Key_Q) << ctrl;
    QTest::newRow("help") << QStringLiteral("AideHelp") << int(Qt::Key_F1) << 0;
    QTest::newRow("preferences") << QStringLiteral("AidePreferences") << int(Qt::Key_Comma) << ctrl;
    QTest::newRow("about") << QStringLiteral("AideApropos") << int(Qt::Key_Colon) << ctrl;
    QTest::newRow("update") << QStringLiteral("MenuCheckUpdate") << int(Qt::Key_Semicolon) << ctrl;
    // The Edit items' shortcuts serve the focused text field: tst_editmenu.
  }
  void shortcutsTriggerTheirItems() {
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    MW &w = probe(app).mw();
    // The window must be active before the key click, because the shortcuts reach the items
    // through the main window.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QAction *target = probe(app).menuBar().item(item);
    QSignalSpy spy(target, &QAction::triggered);
    QTest::keyClick(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly one trigger is expected, so a shortcut that fired its item twice, or never, would
    // fail.
    QCOMPARE(spy.count(), 1);
  }
};

// QTEST_MAIN makes a full QApplication, which the widget tests here need.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
