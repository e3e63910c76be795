/*
 * Tests keyboard use of the program's menus and dialogs: menu letters in each language, Alt with a
 * title's letter, Escape and Return, Tab through every control, and the About box on short
 * screens. Each test builds a Started fixture, which makes the App on a FakeDesktop with a chosen
 * screen area, opens it, and gives the keyboard back to the main window. Code that must act while
 * a modal dialog is up goes into fake.modal.whileShown. run() sets that hook, triggers a menu item
 * and clears the hook again, and activated() first gives the dialog the focus. tabStops() lists
 * the controls Tab should reach, tabThrough() those it does reach, and names() turns both into
 * sorted lists to compare.
 */
#include "app/App.h"
#include "game/MW.h"
#include "platform/MsgBox.h"
#include "platform/QtMessageBox.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/QuietUpdater.h"
#include "support/TestEnvironment.h"
#include "update/ui/UpdateDlg.h"
#include "windows/AboutDlg.h"
#include "windows/LinkLabel.h"
#include "windows/MainMenuBar.h"
#include "windows/Mnemonics.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"
#include "windows/Winfos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A window shown and given the keyboard, as the window manager does.
QDialog &activated(QDialog &dialog) {
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  // A dialog that already has a focus widget only gets it back, with ActiveWindowFocusReason.
  // Otherwise the loop below picks the first control in the focus chain, as Tab would.
  if (QWidget *inside = dialog.focusWidget()) {
    inside->setFocus(Qt::ActiveWindowFocusReason);
    return dialog;
  }
  // The focus chain is circular, so the walk ends when it reaches the dialog again. If no child is
  // visible, enabled and accepts Tab, no focus is set.
  for (QWidget *w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain())
    if (w->isVisibleTo(&dialog) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      break;
    }
  return dialog;
}

struct Started {
  // The default area starts 22 pixels below the top of the screen. The short-screen tests pass
  // their own area.
  explicit Started(const QRect &screen = QRect(0, 22, 1440, 877)) {
    fake.screen.area = screen;
    app = std::make_unique<App>(fake.desktop, testResourcesFolder(), quietUpdater());
    app->Event_Open();
    // The splash's two seconds are over. Without a window manager it kept
    // the focus: the main window takes it back, as on a desktop.
    probe(*app).splash().CacheSplashScreen();
    // Without this the splash would keep the active window, and key clicks sent to the main window
    // would not act as they do on a desktop.
    QApplication::setActiveWindow(&probe(*app).mw());
  }
  // The local network is up, and the About box has an address to show.
  void goOnline() {
    // The flag must be set before GetNetworkInterface reads the network, or the About box has no
    // address line to show or Tab to.
    fake.network.connected = true;
    app->GetNetworkInterface();
  }
  // The main window shown and active, as a desktop gives it the keyboard.
  bool mainWindowActive() {
    MW &w = probe(*app).mw();
    w.show();
    w.activateWindow();
    // Returns false if the window is not active within Qt Test's default wait. Callers QVERIFY the
    // result before sending keys.
    return QTest::qWaitForWindowActive(&w);
  }
  void setLanguage(int langage) {
    // Automatic choice is turned off before Langage is set, each in its own edit, and SetTexts
    // then applies the texts of that language.
    editSettings(*app, [&](Settings &s) { s.AutoLangage = false; });
    editSettings(*app, [&](Settings &s) { s.Langage = langage; });
    app->SetTexts();
  }
  // Runs the menu item with `user` acting on the modal window it shows,
  // once that window has the keyboard.
  void run(const QString &item, const std::function<void(QDialog &)> &user) {
    // The lambda captures user by value, so the hook never refers to the caller's argument. Every
    // dialog shown through it is first activated.
    fake.modal.whileShown = [user](QDialog &dialog) { user(activated(dialog)); };
    probe(*app).menuBar().item(item)->trigger();
    // Cleared once trigger returns, so a later modal window in the same test is not driven by this
    // user code.
    fake.modal.whileShown = {};
  }

  // Declared before app, so app, which is built on fake.desktop, is destroyed first.
  FakeDesktop fake;
  std::unique_ptr<App> app;
};

// The controls the keyboard should reach in a window: shown, enabled and
// taking the focus from Tab.
QSet<QWidget *> tabStops(QWidget &window) {
  QSet<QWidget *> out;
  // findChildren searches all descendants. Scroll bars are left out. A widget with a focus proxy
  // is also left out, because setting focus on it moves the focus to the proxy, so it can never be
  // the focus widget Tab lands on.
  for (QWidget *w : window.findChildren<QWidget *>())
    if (w->isVisibleTo(&window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
        !qobject_cast<QScrollBar *>(w) && w->focusProxy() == nullptr)
      out << w;
  return out;
}

// Presses Tab until the focus comes back where it started; returns every
// control it stood on.
QSet<QWidget *> tabThrough(QWidget &window) {
  QSet<QWidget *> seen;
  QWidget *first = QApplication::focusWidget();
  // At most 64 presses, so a focus chain that loops without returning to the first control still
  // ends. The loop also stops when no widget has the focus.
  for (int i = 0; i < 64; ++i) {
    QWidget *now = QApplication::focusWidget();
    if (!now)
      break;
    // The starting control is recorded too, so a dialog with a single stop reports that stop.
    seen << now;
    QTest::keyClick(now, Qt::Key_Tab);
    if (QApplication::focusWidget() == first)
      break;
  }
  Q_UNUSED(window);
  return seen;
}

// Sorting makes two sets compare equal whatever their hash order. Unnamed widgets appear under
// their class name, and duplicates are kept, so two unnamed line edits give two entries.
QStringList names(const QSet<QWidget *> &widgets) {
  QStringList out;
  for (const QWidget *w : widgets)
    out << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                      : w->objectName());
  out.sort();
  return out;
}

// Each menu keeps its own set of letters, so a submenu may reuse a letter of its parent. Hidden
// items and separators are skipped. For example, with "&Open" and then "&Other", the second item
// is reported as using O twice.
void checkMenu(QMenu &menu, QStringList &faults) {
  QSet<QChar> letters;
  for (QAction *a : menu.actions()) {
    if (!a->isVisible() || a->isSeparator())
      continue;
    const QChar c = Mnemonics::marked(a->text());
    if (c.isNull())
      faults << QStringLiteral("no letter: ") + a->text();
    else if (letters.contains(c))
      faults << QStringLiteral("letter used twice in %1: %2").arg(menu.title(), a->text());
    // A null letter is added too, but an unmarked item is always reported as "no letter" first, so
    // it is never counted as a duplicate.
    letters << c;
    if (QMenu *sub = a->menu())
      checkMenu(*sub, faults);
  }
}

} // namespace

class TestKeyboard : public QObject {
  Q_OBJECT

  TestEnvironment env;

private slots:
  // Every menu title and every item shown has a letter of its own, in each
  // language; a title's is its first letter.
  void everyMenuTitleAndItemHasALetterOfItsOwn_data() {
    QTest::addColumn<int>("langage");
    QTest::newRow("English") << 0;
    QTest::newRow("French") << 1;
    QTest::newRow("German") << 2;
  }
  void everyMenuTitleAndItemHasALetterOfItsOwn() {
    QFETCH(int, langage);
    Started s;
    // Recent files give the File menu its generated item and submenu.
    QTemporaryDir docs;
    // Both files are created empty. The second name holds an "&" so that its generated menu
    // caption has to keep it as a character.
    for (const char *name : {"game.bef", "Other & more.ref"}) {
      QFile f(docs.filePath(QLatin1String(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    s.app->openDocuments({docs.filePath(QStringLiteral("game.bef")),
                          docs.filePath(QStringLiteral("Other & more.ref"))});
    // Start in another language, so that letters given then must give way.
    s.setLanguage((langage + 1) % 3);
    probe(*s.app).menuBar().applyMnemonics();
    s.setLanguage(langage);
    MainMenuBar &bar = probe(*s.app).menuBar();
    bar.applyMnemonics();
    QStringList faults;
    QSet<QChar> titles;
    for (QAction *title : bar.actions()) {
      if (!title->isVisible())
        continue;
      const QString shown = Mnemonics::visibleText(title->text());
      // marked() reads letters without case or accent, so the compare checks that the title's
      // letter is its first shown letter: "&Ablage" gives A.
      QCOMPARE(Mnemonics::marked(title->text()),
               Mnemonics::marked(QStringLiteral("&") + shown.front()));
      QVERIFY2(!titles.contains(Mnemonics::marked(title->text())), qPrintable(title->text()));
      titles << Mnemonics::marked(title->text());
      // Every visible title is expected to own a menu. Its items and submenus are checked by
      // checkMenu.
      checkMenu(*title->menu(), faults);
    }
    // All faults are gathered first, so a single run lists every clash in that language.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  // The letters only add a marker: the captions read as before, and a file
  // name's own "&" stays a character.
  void theLettersChangeNoCaption_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    // Captions are read as UTF-8 so that rows with accented text, such as "À p&ropos", compare
    // with the real strings.
    const auto row = [](const char *name, int langage, const char *item, const char *caption) {
      QTest::newRow(name) << langage << QString::fromLatin1(item) << QString::fromUtf8(caption);
    };
    row("English About", 0, "AideApropos", "&About Skirmora...");
    row("French About", 1, "AideApropos", "À p&ropos de Skirmora...");
    row("German About", 2, "AideApropos", "&Über Skirmora...");
    // The German row marks the second letter, while the English row marks the first.
    row("German maker", 2, "MenuHome", "H&arrowend House");
    row("English maker", 0, "MenuHome", "&Harrowend House");
    row("quit", 1, "FileQuit", "&Quitter");
    row("German select all", 2, "EditSelectAll", "Alle&s auswählen");
    row("English clear", 0, "EditEffacer", "C&lear");
    row("French paste", 1, "EditPaste", "Co&ller");
    row("English update", 0, "MenuCheckUpdate", "&Check for update");
  }
  void theLettersChangeNoCaption() {
    QFETCH(int, langage);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    Started s;
    s.setLanguage(langage);
    probe(*s.app).menuBar().applyMnemonics();
    // The exact text is compared, so both where the marker sits and every other character are
    // checked.
    QCOMPARE(probe(*s.app).menuBar().item(item)->text(), caption);
  }

  void markersAreReadAsTheMenusReadThem() {
    // In the raw text "&&" is one literal "&", which visibleText shows once.
    QCOMPARE(Mnemonics::visibleText(QStringLiteral("Docs:A && B.bef")),
             QStringLiteral("Docs:A & B.bef"));
    // marked() skips the escaped "&&" and returns the letter after the single "&", in upper case.
    QCOMPARE(Mnemonics::marked(QStringLiteral("A && &b")), QChar(u'B'));
    QCOMPARE(Mnemonics::marked(QStringLiteral("&Édition")), QChar(u'E'));
    // The index counts shown characters: in "A & b" index 4 is b, so the marker goes before b, and
    // the "&&" stays escaped.
    QCOMPARE(Mnemonics::markedAt(QStringLiteral("A && b"), 4), QStringLiteral("A && &b"));
  }

  // Alt and the title's letter open the menu: File and Fichier with F,
  // Ablage with A.
  void altAndTheTitlesLetterOpenTheMenu_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("File") << 0 << int(Qt::Key_F) << "FichierMenu";
    QTest::newRow("Fichier") << 1 << int(Qt::Key_F) << "FichierMenu";
    QTest::newRow("Ablage") << 2 << int(Qt::Key_A) << "FichierMenu";
    QTest::newRow("Hilfe") << 2 << int(Qt::Key_H) << "AideMenu";
    QTest::newRow("Edit") << 0 << int(Qt::Key_E) << "EditMenu";
  }
  void altAndTheTitlesLetterOpenTheMenu() {
    QFETCH(int, langage);
    QFETCH(int, key);
    QFETCH(QString, menu);
    Started s;
    s.setLanguage(langage);
    QVERIFY(s.mainWindowActive());
    MW &w = probe(*s.app).mw();
    // The menu is looked up by object name, and each row picks it by that name whatever the
    // language.
    QMenu *m = probe(*s.app).menuBar().menu(menu);
    QVERIFY(!m->isVisible());
    QTest::keyClick(&w, Qt::Key(key), Qt::AltModifier);
    // QTRY_VERIFY waits, since the popup opens through the event loop.
    QTRY_VERIFY(m->isVisible());
    // The first Escape closes the popup and the second goes to the menu bar, leaving no menu
    // active.
    QTest::keyClick(m, Qt::Key_Escape);
    QTest::keyClick(&probe(*s.app).menuBar(), Qt::Key_Escape);
  }

  void escapeClosesTheInformationWindowAsFermerDoes() {
    Started s;
    bool hidden = false;
    s.run(QStringLiteral("AideHelp"), [&](QDialog &d) {
      QTest::keyClick(&d, Qt::Key_Escape);
      // Read inside the hook, while the dialog still exists.
      hidden = d.isHidden();
    });
    QVERIFY(hidden);
  }

  void escapeLeavesFullScreenAndOnlyThere() {
    Started s;
    QVERIFY(s.mainWindowActive());
    MW &w = probe(*s.app).mw();
    w.toggleFullScreen();
    QTRY_VERIFY(w.windowState() & Qt::WindowFullScreen);
    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_VERIFY(!(w.windowState() & Qt::WindowFullScreen));
    // The second Escape, with the window no longer full screen, must not change its state.
    const Qt::WindowStates before = w.windowState();
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(w.windowState(), before);
  }

  // The erase question destroys the list: Return and Escape both say No.
  void aQuestionThatDestroysDefaultsToNo_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
  }
  void aQuestionThatDestroysDefaultsToNo() {
    QFETCH(int, key);
    const auto box = makeMessageBox(QStringLiteral("Erase?"), MsgStyle::ExclamationYesNo,
                                    QStringLiteral("Erase"));
    // Return presses the default button and Escape the box's escape button, so both rows expect
    // No.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    box->show();
    // Keys are only sent once the box is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QTest::keyClick(box.get(), Qt::Key(key));
    QCOMPARE(box->clickedButton(), box->button(QMessageBox::No));
  }

  // Tab reaches every control of every dialog.
  void tabReachesEveryControl_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("About box") << "AideApropos";
    QTest::newRow("preferences") << "AidePreferences";
    QTest::newRow("information") << "AideHelp";
  }
  void tabReachesEveryControl() {
    QFETCH(QString, item);
    Started s;
    // Online, the About box shows its address line, one more control Tab must reach.
    s.goOnline();
    QSet<QWidget *> expected, reached;
    s.run(item, [&](QDialog &d) {
      expected = tabStops(d);
      reached = tabThrough(d);
      // The dialog is hidden before the hook returns.
      d.hide();
    });
    // An empty set would make the compare below pass with nothing checked.
    QVERIFY(!expected.isEmpty());
    // Only the expected controls must be reached. Extra stops Tab passes through are ignored by
    // taking the intersection.
    QCOMPARE(names(reached & expected), names(expected));
  }

  void tabReachesEveryControlOfTheUpdateOffer() {
    Started s;
    // Named while the window lives: it goes when the offer is answered.
    QStringList expected, reached;
    // The offer is not a menu item, so the hook is set directly instead of through run().
    s.fake.modal.whileShown = [&](QDialog &shown) {
      QDialog &d = activated(shown);
      const QSet<QWidget *> stops = tabStops(d);
      expected = names(stops);
      reached = names(tabThrough(d) & stops);
    };
    probe(*s.app).updateWindows().offer(
        {QStringLiteral("2.0.0"), QStringLiteral("1.2.3"), QStringLiteral("Faster."), QUrl()});
    QVERIFY(!expected.isEmpty());
    QCOMPARE(reached, expected);
  }

  // Each dialog, driven by keys alone.
  void theAboutBoxByKeys() {
    Started s;
    s.goOnline();
    bool hidden = false;
    s.run(QStringLiteral("AideApropos"), [&](QDialog &dialog) {
      auto &d = static_cast<AboutDlg &>(dialog);
      // Tab at most ten times until the link label has the focus. The QCOMPARE below fails if it
      // was never reached.
      for (int i = 0; i < 10 && QApplication::focusWidget() != &d.STURL(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), &d.STURL());
      // Return on the link opens its URL through fake.urls and leaves the box open.
      QTest::keyClick(&d.STURL(), Qt::Key_Return);
      QVERIFY(d.isVisible());
      QTest::keyClick(&d.STURL(), Qt::Key_Escape);
      hidden = d.isHidden();
    });
    // Exactly one URL was opened, by the single Return.
    QCOMPARE(s.fake.urls.opened.size(), 1);
    QVERIFY(hidden);
  }

  void thePreferencesByKeys() {
    Started s;
    // Set to English first so the combo box starts on a known row.
    s.setLanguage(0);
    s.run(QStringLiteral("AidePreferences"), [&](QDialog &dialog) {
      auto &d = static_cast<PrefsDlg &>(dialog);
      QCOMPARE(QApplication::focusWidget(), &d.TFRight());
      // Ctrl+A selects the whole field, so the typed key replaces the old value instead of adding
      // to it.
      QTest::keyClick(&d.TFRight(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(&d.TFRight(), QStringLiteral("r"));
      // A single Tab must go from the right key field straight to the left one.
      QTest::keyClick(&d.TFRight(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), &d.TFLeft());
      QTest::keyClick(&d.TFLeft(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(&d.TFLeft(), QStringLiteral("b"));
      for (int i = 0; i < 10 && QApplication::focusWidget() != &d.PPLangage(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), &d.PPLangage());
      // English is row 1: one down is French.
      QTest::keyClick(&d.PPLangage(), Qt::Key_Down);
      // Return accepts the dialog, which stores both keys and the language checked below.
      QTest::keyClick(&d.PPLangage(), Qt::Key_Return);
    });
    QCOMPARE(probe(*s.app).winfos().RightBottomKey(), QStringLiteral("r"));
    QCOMPARE(probe(*s.app).winfos().LeftBottomKey(), QStringLiteral("b"));
    // Index 1 is French.
    QCOMPARE(probe(*s.app).texts().Langage(), 1);
  }

  void theInformationWindowByKeys_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Space on Fermer") << int(Qt::Key_Space);
  }
  void theInformationWindowByKeys() {
    QFETCH(int, key);
    Started s;
    bool hidden = false;
    s.run(QStringLiteral("AideHelp"), [&](QDialog &dialog) {
      auto &w = static_cast<Winfos &>(dialog);
      // The key goes to the focus widget, or to the window if none has the focus. Space only
      // closes the window by pressing the focused button.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key(key));
      hidden = w.isHidden();
    });
    QVERIFY(hidden);
  }

  void theUpdateOfferByKeys_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("answer");
    QTest::newRow("Return installs") << QList<int>{Qt::Key_Return} << int(OfferAnswer::InstallNow);
    QTest::newRow("Escape reminds later")
        << QList<int>{Qt::Key_Escape} << int(OfferAnswer::RemindLater);
  }
  void theUpdateOfferByKeys() {
    QFETCH(QList<int>, keys);
    QFETCH(int, answer);
    Started s;
    s.fake.modal.whileShown = [&](QDialog &shown) {
      QDialog &d = activated(shown);
      // Each key in the row's list is sent to whatever has the focus at that moment.
      for (int key : keys)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d,
                        Qt::Key(key));
    };
    // offer() returns after the hook has run, with the answer the keys gave.
    const OfferAnswer got = probe(*s.app).updateWindows().offer(
        {QStringLiteral("2.0.0"), QStringLiteral("1.2.3"), QString(), QUrl()});
    QCOMPARE(int(got), answer);
  }

  // Fixed-size dialogs ask for a title and a close box only.
  void fixedDialogsHaveATitleAndACloseBoxOnly() {
    Started s;
    // The dialogs are checked without being shown.
    const QList<QWidget *> dialogs{&probe(*s.app).aboutDlg(), &probe(*s.app).prefsDlg(),
                                   &probe(*s.app).winfos()};
    for (QWidget *d : dialogs) {
      const Qt::WindowFlags f = d->windowFlags();
      QVERIFY2(f & Qt::WindowTitleHint, d->metaObject()->className());
      QVERIFY2(f & Qt::WindowCloseButtonHint, d->metaObject()->className());
      QVERIFY2(!(f & Qt::WindowMinimizeButtonHint), d->metaObject()->className());
      QVERIFY2(!(f & Qt::WindowMaximizeButtonHint), d->metaObject()->className());
      // Equal minimum and maximum sizes mean the user cannot resize the dialog.
      QCOMPARE(d->minimumSize(), d->maximumSize());
    }
  }

  // On a screen 960 x 540 (1920 x 1080 at scale 2), or one shorter still
  // (a panel, a larger title bar), the About box fits: Ok stays at its
  // bottom, and the lines above it scroll as Tab goes through them.
  void theAboutBoxFitsAShortScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::newRow("960 x 540") << QRect(0, 0, 960, 540);
    QTest::newRow("960 x 540 below a panel") << QRect(0, 48, 960, 492);
    QTest::newRow("800 x 400") << QRect(0, 0, 800, 400);
  }
  void theAboutBoxFitsAShortScreen() {
    QFETCH(QRect, screen);
    Started s(screen);
    s.goOnline();
    s.run(QStringLiteral("AideApropos"), [&](QDialog &dialog) {
      auto &d = static_cast<AboutDlg &>(dialog);
      // The whole box, its frame too (or the room kept for one not known yet).
      const int frame = d.frameGeometry().height() - d.height();
      QVERIFY(d.height() + (frame > 0 ? frame : AboutLayout::TitleBarAllowance) <= screen.height());
      const QRect ok = d.PBOk().geometry();
      QVERIFY(d.rect().contains(ok));
      // Ok must be inside the box and below the scroll area, so it never scrolls away.
      QVERIFY(ok.top() > d.Body().geometry().bottom());
      // Every line can be brought into view: Tab does it for those it stops
      // at.
      for (QWidget *w :
           {static_cast<QWidget *>(&d.ImageWell1()), static_cast<QWidget *>(&d.STSystemName())}) {
        // Zero margins bring the widget exactly into view. It is then mapped to viewport
        // coordinates to check that it is wholly visible.
        d.Body().ensureWidgetVisible(w, 0, 0);
        const QRect inView(w->mapTo(d.Body().viewport(), QPoint(0, 0)), w->size());
        QVERIFY(d.Body().viewport()->rect().contains(inView));
      }
      d.STmailName().setFocus(Qt::TabFocusReason);
      // Shift+Tab and then Tab move the focus away and back. When Tab moves the focus to a child,
      // the scroll area scrolls that child into view.
      QTest::keyClick(&d.STmailName(), Qt::Key_Tab, Qt::ShiftModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), &d.STmailName());
      const QRect mail(d.STmailName().mapTo(d.Body().viewport(), QPoint(0, 0)),
                       d.STmailName().size());
      QVERIFY(d.Body().viewport()->rect().contains(mail));
      // Return still answers Ok.
      QTest::keyClick(&d, Qt::Key_Return);
      QVERIFY(d.isHidden());
    });
  }

  void theAboutBoxKeepsItsLayoutOnATallScreen() {
    Started s;
    s.run(QStringLiteral("AideApropos"), [&](QDialog &dialog) {
      auto &d = static_cast<AboutDlg &>(dialog);
      // On the default 877-high area the box keeps its full height, Ok stays at y 477, and the
      // body has nothing to scroll.
      QCOMPARE(d.height(), 517);
      QCOMPARE(d.PBOk().y(), 477);
      QCOMPARE(d.Body().verticalScrollBar()->maximum(), 0);
      d.hide();
    });
  }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
