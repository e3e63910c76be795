/*
 * Starts the whole game on a fake desktop and checks which Edit menu items are enabled, and what
 * they do, depending on the focused widget. Started builds the app, opens it and activates its
 * main window, and field adds a focused QLineEdit or QTextEdit to that window. enabled fires the
 * menu's aboutToShow first and answers with the names of the enabled items in EditItems order, so
 * each expected string reads like the menu.
 */
#include "app/App.h"
#include "game/Canvas.h"
#include "game/MW.h"
#include "support/AppProbe.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "windows/MainMenuBar.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {
// The order of this list fixes the order of names in the strings enabled returns.
const QStringList EditItems{"EditUndo",  "EditCut",     "EditCopy",
                            "EditPaste", "EditEffacer", "EditSelectAll"};

// The started game, its main window active.
struct Started {
  Started() {
    app = std::make_unique<App>(fake.desktop, testResourcesFolder());
    app->Event_Open();
    probe(*app).mw().activateWindow();
  }
  QAction &item(const QString &name) { return *probe(*app).menuBar().item(name); }
  // "EditCut EditCopy": the Edit items enabled now, as the menu shows them
  // when it opens.
  QString enabled() {
    // Emitted by hand, as an opening menu would, so the items' enabled states are brought up to
    // date before they are read.
    emit probe(*app).menuBar().menu(QStringLiteral("EditMenu"))->aboutToShow();
    QStringList on;
    for (const QString &name : EditItems)
      if (item(name).isEnabled())
        on << name;
    return on.join(QLatin1Char(' '));
  }
  // A text field in the main window, with the focus.
  template <class Field> Field &field(int height) {
    // Parented to the main window, which deletes the field with itself.
    auto *f = new Field(&probe(*app).mw());
    f->setGeometry(40, 80, 200, height);
    f->show();
    f->setFocus();
    return *f;
  }
  QLineEdit &lineField(const QString &text) {
    QLineEdit &f = field<QLineEdit>(24);
    f.setText(text);
    return f;
  }
  QTextEdit &textArea(const QString &text) {
    QTextEdit &f = field<QTextEdit>(60);
    f.setPlainText(text);
    return f;
  }

  // Declared before app so it is destroyed after it, since the app is given fake.desktop.
  FakeDesktop fake;
  std::unique_ptr<App> app;
};

} // namespace

// The Edit menu serves the focused text field and nothing else.
class TestEditMenu : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void disabledOverTheGame() {
    Started s;
    QVERIFY(QTest::qWaitForWindowActive(&probe(*s.app).mw()));
    QCOMPARE(s.enabled(), QString());
    // Text on the clipboard is no reason to paste into the game.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QCOMPARE(s.enabled(), QString());
  }

  void theItemsCutCopyAndPasteInTheFocusedField() {
    Started s;
    // An empty clipboard keeps Paste disabled until Copy fills it.
    QGuiApplication::clipboard()->clear();
    QLineEdit &f = s.lineField(QString());
    QVERIFY(QTest::qWaitForWindowActive(&probe(*s.app).mw()));
    QTRY_VERIFY(f.hasFocus());
    QCOMPARE(s.enabled(), QString());
    QTest::keyClicks(&f, QStringLiteral("hello"));
    // Typing gives something to undo; with nothing selected, Cut, Copy and EditEffacer stay off,
    // and the empty clipboard keeps Paste off.
    QCOMPARE(s.enabled(), QStringLiteral("EditUndo EditSelectAll"));

    s.item(QStringLiteral("EditSelectAll")).trigger();
    QCOMPARE(f.selectedText(), QStringLiteral("hello"));
    // A selection turns on Cut, Copy and EditEffacer; Paste waits for the clipboard.
    QCOMPARE(s.enabled(), QStringLiteral("EditUndo EditCut EditCopy EditEffacer EditSelectAll"));

    s.item(QStringLiteral("EditCopy")).trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
    QCOMPARE(s.enabled(),
             QStringLiteral("EditUndo EditCut EditCopy EditPaste EditEffacer EditSelectAll"));

    s.item(QStringLiteral("EditCut")).trigger();
    QCOMPARE(f.text(), QString());
    s.item(QStringLiteral("EditPaste")).trigger();
    // Two pastes of "hello" give "hellohello"; selecting everything and EditEffacer then empty the
    // field, and one undo brings the text back.
    s.item(QStringLiteral("EditPaste")).trigger();
    QCOMPARE(f.text(), QStringLiteral("hellohello"));

    s.item(QStringLiteral("EditSelectAll")).trigger();
    s.item(QStringLiteral("EditEffacer")).trigger();
    QCOMPARE(f.text(), QString());
    s.item(QStringLiteral("EditUndo")).trigger();
    QCOMPARE(f.text(), QStringLiteral("hellohello"));

    // A read-only field can only be copied from and selected.
    f.setReadOnly(true);
    f.selectAll();
    QCOMPARE(s.enabled(), QStringLiteral("EditCopy EditSelectAll"));

    // Back to the game: nothing to edit.
    probe(*s.app).mw().Cnvs().setFocus();
    QCOMPARE(s.enabled(), QString());
  }

  // The shortcuts of the items keep working in a field, enabled or not.
  void theShortcutsEditTheFocusedField() {
    Started s;
    QGuiApplication::clipboard()->clear();
    QLineEdit &f = s.lineField(QStringLiteral("rocket"));
    QVERIFY(QTest::qWaitForWindowActive(&probe(*s.app).mw()));
    QTRY_VERIFY(f.hasFocus());
    // Shortcuts are sent straight to the field: Ctrl+A, C, X, V twice, then Ctrl+Z.
    QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.selectedText(), QStringLiteral("rocket"));
    QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("rocket"));
    QTest::keyClick(&f, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(f.text(), QString());
    QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.text(), QStringLiteral("rocketrocket"));
    // A single undo takes back only the second paste.
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.text(), QStringLiteral("rocket"));
  }

  void aReadOnlyTextAreaOffersCopyOfItsSelection() {
    Started s;
    // Text on the clipboard does not enable Paste in a read-only area, and nothing is selected
    // yet, so only Select All is on.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QTextEdit &f = s.textArea(QStringLiteral("Skirmora is a game"));
    f.setReadOnly(true);
    QVERIFY(QTest::qWaitForWindowActive(&probe(*s.app).mw()));
    QTRY_VERIFY(f.hasFocus());
    QCOMPARE(s.enabled(), QStringLiteral("EditSelectAll"));
    s.item(QStringLiteral("EditSelectAll")).trigger();
    QCOMPARE(s.enabled(), QStringLiteral("EditCopy EditSelectAll"));
    s.item(QStringLiteral("EditCopy")).trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Skirmora is a game"));
  }
};

QTEST_MAIN(TestEditMenu)
#include "tst_editmenu.moc"
