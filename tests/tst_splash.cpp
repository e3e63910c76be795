#include "app/App.h"
#include "game/MW.h"
#include "support/AppProbe.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"
#include "windows/SplashScreen.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {
// An application started in a system language, the main window hidden again
// so that the greeting's end can be seen to bring it. Its time passes only
// when the test lets it.
struct Started {
  explicit Started(const QString &system) {
    fake.language.languages = {system};
    app = std::make_unique<App>(fake.desktop, testResourcesFolder());
    app->Event_Open();
    probe(*app).mw().hide();
  }
  SplashScreen &splash() { return probe(*app).splash(); }
  void wait(int ms) { fake.clock.advance(ms); }

  FakeDesktop fake;
  std::unique_ptr<App> app;
};
} // namespace

// The greeting at start-up: dressed, shown above the main window, gone after
// two seconds or at the first click.
class TestSplash : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void shownAboveTheMainWindowInTheScreenCentre() {
    Started s(QStringLiteral("en_US"));
    SplashScreen &w = s.splash();
    QVERIFY(w.isVisible());
    QVERIFY(w.isWindow());
    QCOMPARE(w.size(), QSize(500, 162));
    // The preset available area is 1440 x 877 at top 22.
    QCOMPARE(w.pos(), QPoint((1440 - 500) / 2, 22 + (877 - 162) / 2));
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(w.windowHandle());
    QCOMPARE(w.windowHandle()->transientParent(), probe(*s.app).mw().windowHandle());
    QVERIFY(w.TimerSplash().isActive());
    QVERIFY(w.TimerSplash().isSingleShot());
    QCOMPARE(w.TimerSplash().interval(), 2000);

    // The backdrop is the dog, cut to the window's proportions.
    QVERIFY(w.autoFillBackground());
    const QPixmap backdrop = w.palette().brush(QPalette::Window).texture();
    QCOMPARE(backdrop.size(), QSize(500, 162));
    QVERIFY(!w.ImageWell1().pixmap().isNull());
  }

  // Where the compositor places every window itself, the greeting is a
  // popup, which it places where the program asks: over the middle of the
  // main window, then of the information window when that one comes.
  void whereTheCompositorPlacesWindowsAPopupOverTheWindowBelow() {
    FakeDesktop fake;
    fake.screen.placing = false;
    App app(fake.desktop, testResourcesFolder());
    app.Event_Open();
    SplashScreen &w = probe(app).splash();
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowType(), Qt::ToolTip);
    QCOMPARE(w.windowHandle()->transientParent(), probe(app).mw().windowHandle());

    QDialog information;
    information.resize(548, 282);
    bool over = false;
    QPoint offCentre;
    QTimer::singleShot(0, &information, [&] {
      QTRY_VERIFY(w.windowHandle()->transientParent() == information.windowHandle());
      over = w.isVisible();
      offCentre = w.geometry().center() - information.geometry().center();
      information.accept();
    });
    information.exec();
    QVERIFY(over);
    QVERIFY2(offCentre.manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
  }

  void textsInTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<QString>("hint");
    const QString title = QStringLiteral("Skirmora  Version 1.2.3 (Build 45) !");
    QTest::newRow("English") << QStringLiteral("en_GB") << QStringLiteral("Wellcome in\n") + title
                             << QStringLiteral("Click in the window to start...");
    QTest::newRow("French") << QStringLiteral("fr_FR") << QStringLiteral("Bienvenue dans\n") + title
                            << QStringLiteral("Cliquez dans la fenêtre pour démarrer...");
    QTest::newRow("German") << QStringLiteral("de_DE") << QStringLiteral("Willkommen\n") + title
                            << QStringLiteral("Klicken Sie im Fenster zu starten ...");
  }
  void textsInTheInterfaceLanguage() {
    QFETCH(QString, system);
    QFETCH(QString, greeting);
    QFETCH(QString, hint);
    Started s(system);
    SplashScreen &w = s.splash();
    QCOMPARE(w.STSplash().text(), greeting);
    QCOMPARE(w.STInfos().text(), hint);
    for (const QLabel *l : {&w.STSplash(), &w.STInfos()})
      QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::white));
    QVERIFY(w.STSplash().font().bold());
    QVERIFY(w.STSplash().font().italic());
  }

  void goesAfterTwoSecondsAndBringsTheMainWindow() {
    Started s(QStringLiteral("en_US"));
    const qint64 start = s.fake.clock.now();
    const auto elapsed = [&] { return s.fake.clock.now() - start; };
    QVERIFY(!probe(*s.app).mw().isVisible());
    // A tenth of a second at a time, up to four seconds.
    while (s.splash().isVisible() && elapsed() < 4000)
      s.wait(100);
    QVERIFY(!s.splash().isVisible());
    QVERIFY(elapsed() >= 1900);
    QVERIFY(probe(*s.app).mw().isVisible());
  }

  void aClickHidesItAtOnceAndTheClockNoLongerFires() {
    Started s(QStringLiteral("en_US"));
    SplashScreen &w = s.splash();
    QSignalSpy fired(&w.TimerSplash(), &ClockTimer::timeout);
    s.wait(500);
    QVERIFY(w.isVisible());
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(250, 80));
    QVERIFY(!w.isVisible());
    QVERIFY(!w.TimerSplash().isActive());
    QVERIFY(probe(*s.app).mw().isVisible());
    // Past the two seconds: the clock stays silent and nothing comes back.
    s.wait(1800);
    QCOMPARE(fired.count(), 0);
    QVERIFY(!w.isVisible());
  }

  // The information window and the message boxes of the start-up run modal
  // loops while the greeting is up: a click on the greeting still ends it at
  // once, during such a window and after it.
  void aClickHidesItWhileAndAfterAModalWindowOfTheStartUp() {
    Started s(QStringLiteral("en_US"));
    SplashScreen &w = s.splash();
    QSignalSpy fired(&w.TimerSplash(), &ClockTimer::timeout);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning !"),
                    QStringLiteral("Your preferences file was damaged."), QMessageBox::Ok);
    QTimer::singleShot(0, &box, [&box] { box.accept(); });
    box.exec();
    QVERIFY(w.isVisible());

    QDialog information;
    bool hiddenByTheClick = false;
    QTimer::singleShot(0, &information, [&] {
      // Through the window system, where a window blocked by a modal one
      // loses its clicks.
      QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(250, 80));
      hiddenByTheClick = !w.isVisible();
      information.accept();
    });
    information.exec();
    QVERIFY(hiddenByTheClick);
    QVERIFY(!w.TimerSplash().isActive());
    QVERIFY(probe(*s.app).mw().isVisible());
    s.wait(2 * SplashLayout::TimeoutMs);
    QCOMPARE(fired.count(), 0);
  }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
