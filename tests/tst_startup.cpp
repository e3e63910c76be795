#include "app/App.h"
#include "app/GuardedApplication.h"
#include "game/MW.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

namespace {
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

    MW *w = app.existingMW();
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

  void unhandledExceptionIsReportedAndTheRunGoesOn() {
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder());
    auto *guarded = static_cast<GuardedApplication *>(QCoreApplication::instance());
    guarded->setUnhandledExceptionHandler(
        [&app](const QString &what) { return app.Event_UnhandledException(what); });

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
    guarded->setUnhandledExceptionHandler({});
  }
};

int main(int argc, char *argv[]) {
  GuardedApplication application(argc, argv);
  GuardedApplication::setQuitOnLastWindowClosed(false);
  TestStartup test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
