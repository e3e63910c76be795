#include "app/App.h"
#include "app/GuardedApplication.h"
#include "game/MW.h"
#include "support/AppProbe.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "windows/SplashScreen.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPlatformSurfaceEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>
#include <utility>

namespace {
// Shows `seen` every event the application delivers, until it returns true.
class EventWatch : public QObject {
public:
  explicit EventWatch(std::function<bool(QObject *, QEvent *)> seen) : seen_(std::move(seen)) {
    qApp->installEventFilter(this);
  }
  ~EventWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (seen_(watched, event))
      qApp->removeEventFilter(this);
    return false;
  }

private:
  std::function<bool(QObject *, QEvent *)> seen_;
};

// Calls `onShown` when a window of the class is first shown.
template <class Window> EventWatch firstShown(std::function<void(Window &)> onShown) {
  return EventWatch([onShown = std::move(onShown)](QObject *watched, QEvent *event) {
    auto *w = event->type() == QEvent::Show ? qobject_cast<Window *>(watched) : nullptr;
    if (w)
      onShown(*w);
    return w != nullptr;
  });
}

// An object whose event handler fails the way a programming error would.
class Faulty : public QObject {
public:
  bool event(QEvent *e) override {
    if (e->type() == QEvent::User)
      throw std::runtime_error("boom");
    return QObject::event(e);
  }
};
} // namespace

// From nothing to a running main window, and the way out.
class TestStartup : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void startsAndQuitsThroughTheMainWindow() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    app.Event_Open();

    MW *w = probe(app).existingMW();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(app.VersionString(), QStringLiteral("Version 1.2.3 (Build 45)"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Skirmora  Version 1.2.3 (Build 45)"));
    QVERIFY(w->Timer1().isActive());
    QVERIFY(w->TimerB().isActive());
    QCOMPARE(w->Timer1().interval(), 50);
    QCOMPARE(app.prefs().PrefVersion, 5);

    // The preferences folder is made on the first start.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY(config.startsWith(env.configFolder()));
    QVERIFY(QFileInfo(config + QStringLiteral("/Harrowend")).isDir());
    QCOMPARE(app.prefs().PrefFile, config + QStringLiteral("/Harrowend/MacPrefsSkirmora.txt"));

    // Closing the main window ends the event loop; a second request made
    // while quitting is harmless.
    QTimer::singleShot(0, w, [w] { w->close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(app.isQuitting());
    QCOMPARE(app.DoClose(), false);
    QCOMPARE(app.Event_CancelClose(), false);
  }

  // The main window's native window is made where the start-up places it:
  // mapped there, it draws its first frame at its final size.
  void theMainWindowIsMadeWhereItIsPlaced() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    int widthWhenMade = 0;
    EventWatch made([&](QObject *surface, QEvent *event) {
      if (event->type() == QEvent::PlatformSurface &&
          static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
              QPlatformSurfaceEvent::SurfaceCreated)
        if (MW *w = probe(app).existingMW(); w && surface == w->windowHandle())
          widthWhenMade = w->width();
      return false;
    });
    app.Event_Open();
    QCOMPARE(widthWhenMade, fake.screen.area.width());
  }

  // --fullscreen, or a later start given it: the main window shows in full
  // screen from the first, or goes there while the game runs; asked again,
  // it stays there, and leaves it as it does after F11.
  void fullScreenAskedAtStartOrWhileRunning_data() {
    QTest::addColumn<bool>("atStart");
    QTest::newRow("at start") << true;
    QTest::newRow("while running") << false;
  }
  void fullScreenAskedAtStartOrWhileRunning() {
    QFETCH(bool, atStart);
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    if (atStart)
      app.askFullScreen();
    app.Event_Open();
    MW *w = probe(app).existingMW();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowState().testFlag(Qt::WindowFullScreen), atStart);
    if (!atStart)
      app.askFullScreen();
    QVERIFY(w->windowState().testFlag(Qt::WindowFullScreen));
    app.askFullScreen();
    QVERIFY(w->windowState().testFlag(Qt::WindowFullScreen));

    w->leaveFullScreen();
    QTRY_VERIFY(!w->windowState().testFlag(Qt::WindowFullScreen));
    // Where it was before is the window system's to keep: the offscreen one
    // keeps it only for a window it showed before.
    if (!atStart)
      QCOMPARE(w->width(), fake.screen.area.width());
  }

  // What comes once the main window is shown (its exposure, its first
  // paint pass) is handled while the start-up goes on: before the splash
  // appears.
  void eventsAfterTheMainWindowIsShownAreHandledWhileTheStartUpGoesOn() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    bool handled = false;
    EventWatch mainShown =
        firstShown<MW>([&handled](MW &) { QTimer::singleShot(0, [&handled] { handled = true; }); });
    bool handledBeforeSplash = false;
    EventWatch splashShown =
        firstShown<SplashScreen>([&](SplashScreen &) { handledBeforeSplash = handled; });
    app.Event_Open();
    QVERIFY(handledBeforeSplash);
  }

  // A main window closed while the start-up goes on ends it: no main window
  // is made anew, no splash shows and no window waits for the person.
  void closingTheMainWindowDuringTheStartUpEndsIt() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    EventWatch watch = firstShown<MW>(
        [](MW &w) { QMetaObject::invokeMethod(&w, &QWidget::close, Qt::QueuedConnection); });
    app.Event_Open();
    QVERIFY(app.isQuitting());
    QVERIFY(fake.modal.shown.isEmpty());
    for (QWidget *w : QApplication::topLevelWidgets())
      QVERIFY(!qobject_cast<SplashScreen *>(w) || !w->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!probe(app).existingMW());
    // Outside an event loop the quit request is left standing: one run of
    // the loop clears it for the tests that follow.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCOMPARE(QCoreApplication::exec(), 0);
  }

  void unhandledExceptionIsReportedAndTheRunGoesOn() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    auto *guarded = static_cast<GuardedApplication *>(QCoreApplication::instance());
    QObject::connect(guarded, &GuardedApplication::exceptionEscaped, &app,
                     &App::Event_UnhandledException);

    Faulty faulty;
    QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    QCOMPARE(fake.msgBox.shown.size(), 1);
    QCOMPARE(fake.msgBox.shown.first().text,
             QStringLiteral("You are the victim of a near fatal mistake..."));
    QCOMPARE(fake.msgBox.shown.first().style, 0);

    // Events are still delivered afterwards.
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    QTRY_VERIFY(ran);
  }
};

int main(int argc, char *argv[]) {
  GuardedApplication application(argc, argv);
  GuardedApplication::setQuitOnLastWindowClosed(false);
  TestStartup test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
