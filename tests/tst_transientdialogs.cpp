#include "app/App.h"
#include "game/MW.h"
#include "platform/TransientDialogs.h"
#include "support/AppProbe.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "windows/PrefsDlg.h"
#include "windows/Winfos.h"

#include <QMessageBox>
#include <QWindow>
#include <QtTest>

// Dialogs belong to the main window, so that a compositor that places every
// window itself centres them over the game.
class TestTransientDialogs : public QObject {
  Q_OBJECT
  TestEnvironment env;

  static QWindow *parentOf(QWidget &dialog) {
    return dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr;
  }

private slots:
  void dialogsOpenOverTheMainWindow() {
    TransientDialogs transient(qApp);
    FakeDesktop fake;
    App app(fake.desktop, QString());
    MW &w = probe(app).mw();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    Winfos &infos = probe(app).winfos(); // shown at creation
    QVERIFY(infos.isVisible());
    QCOMPARE(parentOf(infos), w.windowHandle());

    PrefsDlg &prefs = probe(app).prefsDlg();
    prefs.show();
    QCOMPARE(parentOf(prefs), w.windowHandle());
    prefs.hide();
    prefs.show();
    QCOMPARE(parentOf(prefs), w.windowHandle());

    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("text"));
    box.show();
    QCOMPARE(parentOf(box), w.windowHandle());
  }

  void aDialogWithoutMainWindowStaysOnItsOwn() {
    TransientDialogs transient(qApp);
    QDialog alone;
    alone.show();
    QVERIFY(alone.isVisible());
    QCOMPARE(parentOf(alone), nullptr);
  }

  void nothingChangesWithoutTheFilter() {
    FakeDesktop fake;
    App app(fake.desktop, QString());
    MW &w = probe(app).mw();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(parentOf(probe(app).winfos()), nullptr);
  }

  // A window manager that offers a modal window a minimise button minimises
  // the whole family with it: the modal window comes back at once, and the
  // main window with it. A window that is not modal stays minimised.
  void aModalWindowIsNotMinimisedAway_data() {
    QTest::addColumn<bool>("modal");
    QTest::newRow("modal") << true;
    QTest::newRow("modeless") << false;
  }
  void aModalWindowIsNotMinimisedAway() {
    QFETCH(bool, modal);
    TransientDialogs transient(qApp);
    FakeDesktop fake;
    App app(fake.desktop, QString());
    MW &w = probe(app).mw();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Winfos &infos = probe(app).winfos();
    infos.hide();
    infos.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    infos.show();
    w.setWindowState(w.windowState() | Qt::WindowMinimized);
    infos.setWindowState(infos.windowState() | Qt::WindowMinimized);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(bool(infos.windowState() & Qt::WindowMinimized), !modal);
    QCOMPARE(bool(w.windowState() & Qt::WindowMinimized), !modal);
    infos.hide();
  }
};

QTEST_MAIN(TestTransientDialogs)
#include "tst_transientdialogs.moc"
