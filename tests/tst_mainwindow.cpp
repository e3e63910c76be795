#include "app/App.h"
#include "app/Placement.h"
#include "game/Canvas.h"
#include "game/MW.h"
#include "game/rules/Layout.h"
#include "support/FakeDesktop.h"
#include "support/TestEnvironment.h"

#include <QPainter>
#include <QtTest>

namespace {
// An application over the recording desktop, on a screen of the given area.
struct OnScreen {
  explicit OnScreen(const QRect &area) { fake.screen.area = area; }
  FakeDesktop fake;
  App app{fake.desktop, testResourcesFolder()};
};
} // namespace

// The main window: where it goes, how it lays out its canvas, and the
// sprites scaled to the screen.
class TestMainWindow : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void placementKeepsTheBarFree() {
    QCOMPARE(contentPlacement(QRect(0, 22, 1440, 877), 20), QRect(0, 42, 1440, 857));
  }

  void windowFillsTheAvailableArea() {
    OnScreen on(QRect(0, 22, 1440, 877));
    App &app = on.app;
    app.PlaceMainWindow();
    MW &w = app.mw();
    QVERIFY(w.isVisible());
    // The bar above the content is the menu bar here (no window manager
    // draws a title bar offscreen).
    QCOMPARE(app.WindowBarHeight, w.barAboveContent());
    QCOMPARE(w.contentTop(), 22 + app.WindowBarHeight);
    QCOMPARE(w.contentLeft(), 0);
    QCOMPARE(w.contentWidth(), 1440);
    QCOMPARE(w.contentHeight(), 877 - app.WindowBarHeight);
    // The whole window, bar included, stays inside the area.
    QCOMPARE(w.frameGeometry().top(), 22);
    QCOMPARE(w.contentTop() + w.contentHeight(), 22 + 877);
  }

  void canvasSitsInATwentyPixelFrame() {
    OnScreen on(QRect(0, 22, 1440, 877));
    App &app = on.app;
    MW &w = app.mw();
    w.setContentBounds(42, 0, 1440, 857);
    QCOMPARE(w.contentHeight(), 857);
    QCOMPARE(w.Cnvs().geometry(), QRect(20, 20, 1400, 817));
    QCOMPARE(w.BckPict().size(), QSize(1400, 817));
    QCOMPARE(w.state().W, 1400);
    QCOMPARE(w.state().H, 817);
    QCOMPARE(w.state().PRocketX, 700);

    // Every size change lays the canvas out again.
    w.setContentBounds(42, 0, 1000, 600);
    QCOMPARE(w.Cnvs().geometry(), QRect(20, 20, 960, 560));
    QCOMPARE(w.BckPict().size(), QSize(960, 560));
  }

  void spritesScaleWithTheScreen() {
    OnScreen on(QRect(0, 22, 1280, 877));
    App &app = on.app;
    MW &w = app.mw();
    w.setContentBounds(42, 0, 1280, 857);
    const GameState &s = w.state();
    QCOMPARE(s.Ratio, 0.5);
    QCOMPARE(w.Bombardier().size(), QSize(150, 44));
    QCOMPARE(w.Bombe().size(), QSize(65, 16));
    const QPixmap &rocket = app.resources().picture(QStringLiteral("Rocket.png"));
    QCOMPARE(w.Fusee().size(), QSize(int(rocket.width() * 0.5), int(rocket.height() * 0.5)));
    QCOMPARE(s.PBombardierX, 75);
    QCOMPARE(s.PBombardierY, 122);
    QCOMPARE(s.BBX, 75);
    QCOMPARE(s.BBY, 106);
    QCOMPARE(s.H, 817);
    QCOMPARE(s.Bottom, int((817 - w.Fusee().height() / 2.0) + 42.5));
    QCOMPARE(s.PRocketY, s.Bottom);
    // The explosion keeps its own size.
    QCOMPARE(w.Explo().size(), QSize(512, 512));
  }

  void layoutNumbers_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("rocketHeight");
    QTest::addColumn<int>("canvasHeight");
    QTest::addColumn<int>("bottom");
    QTest::newRow("half size") << 0.5 << 40 << 817 << 839;
    QTest::newRow("full size") << 1.0 << 80 << 1400 << 1445;
    QTest::newRow("odd rocket") << 0.5 << 41 << 817 << 839;
  }
  void layoutNumbers() {
    QFETCH(double, ratio);
    QFETCH(int, rocketHeight);
    QFETCH(int, canvasHeight);
    QFETCH(int, bottom);
    GameState s;
    s.Ratio = ratio;
    s.Fusee = {20, rocketHeight};
    s.Bombardier = {150, 44};
    s.Bombe = {65, 16};
    Layout::resetPositions(s, 1400, canvasHeight);
    QCOMPARE(s.Bottom, bottom);
    QCOMPARE(s.PRocketX, 700);
  }

  // Scaling keeps the transparent parts transparent and the drawn parts
  // drawn.
  void transparencySurvivesScaling() {
    OnScreen on(QRect(0, 0, 1280, 800));
    App &app = on.app;
    MW &w = app.mw();
    for (const QPixmap *sprite : {&w.Fusee(), &w.Bombardier(), &w.Bombe()}) {
      const QImage img = sprite->toImage();
      QVERIFY(img.hasAlphaChannel());
      QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
      QCOMPARE(qAlpha(img.pixel(img.width() - 1, img.height() - 1)), 0);
      int opaque = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          opaque += qAlpha(img.pixel(x, y)) == 255;
      QVERIFY2(opaque > img.width() * img.height() / 10, "the sprite lost its body");
    }
  }

  void scaledSpriteOfAKnownPicture() {
    QPixmap picture(300, 89);
    picture.fill(Qt::transparent);
    {
      QPainter p(&picture);
      p.fillRect(100, 20, 100, 49, Qt::green);
    }
    const QImage img = scaledSprite(picture, 150, 44).toImage();
    QCOMPARE(img.size(), QSize(150, 44));
    QCOMPARE(qAlpha(img.pixel(10, 22)), 0);
    QCOMPARE(img.pixelColor(75, 22), QColor(Qt::green));
  }

  void frameColourComesFromTheSeed() {
    QCOMPARE(RandomColor(42), RandomColor(42));
    QVERIFY(RandomColor(42) != RandomColor(43));
    QCOMPARE(RandomColor(7).alpha(), 255);
  }

  void missingPictureIsReportedByName() {
    FakeDesktop fake;
    QTemporaryDir empty;
    App app(fake.desktop, empty.path());
    MW &w = app.mw();
    w.setContentBounds(40, 0, 800, 600);
    QVERIFY(w.Fusee().width() >= 1);
    QVERIFY(!fake.msgBox.shown.isEmpty());
    QVERIFY(fake.msgBox.shown.first().text.contains(QStringLiteral("Rocket.png")));
    // Each missing picture is reported once, not at every resize.
    const auto reports = fake.msgBox.shown.size();
    w.setContentBounds(40, 0, 900, 600);
    QCOMPARE(fake.msgBox.shown.size(), reports);
  }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
