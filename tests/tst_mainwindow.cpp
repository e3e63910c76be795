#include "app/Placement.h"
#include "game/Backdrop.h"
#include "game/Canvas.h"
#include "game/MW.h"
#include "game/rules/Layout.h"
#include "platform/Resources.h"
#include "resources/ResourceFiles.h"
#include "support/FakeDesktop.h"
#include "support/ImageDifference.h"
#include "support/TestEnvironment.h"
#include "support/TextFiles.h"
#include "support/WindowParts.h"

#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// The windows over the recording desktop, on a screen of the given area.
using OnScreen = WindowParts;
// Swallows a widget's paint events while it lives.
class HeldPaint : public QObject {
public:
  explicit HeldPaint(QWidget &widget) : widget_(widget) { widget_.installEventFilter(this); }
  ~HeldPaint() override { widget_.removeEventFilter(this); }
  bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Paint; }

private:
  QWidget &widget_;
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
    WindowSet &windows = on.windows;
    windows.placeMainWindow();
    MW &w = windows.mw();
    QVERIFY(w.isVisible());
    // The bar above the content is the menu bar here (no window manager
    // draws a title bar offscreen).
    QCOMPARE(windows.windowBarHeight(), w.barAboveContent());
    QCOMPARE(w.contentTop(), 22 + windows.windowBarHeight());
    QCOMPARE(w.contentLeft(), 0);
    QCOMPARE(w.contentWidth(), 1440);
    QCOMPARE(w.contentHeight(), 877 - windows.windowBarHeight());
    // The whole window, bar included, stays inside the area.
    QCOMPARE(w.frameGeometry().top(), 22);
    QCOMPARE(w.contentTop() + w.contentHeight(), 22 + 877);
  }

  // Where the compositor places the windows (Wayland), the window asks to be
  // maximised and lays its canvas out in whatever it is given.
  void windowIsMaximisedWhereItCannotPlaceItself() {
    OnScreen on(QRect(0, 22, 1440, 877));
    on.fake.screen.placing = false;
    WindowSet &windows = on.windows;
    windows.placeMainWindow();
    MW &w = windows.mw();
    QTRY_VERIFY(w.isMaximized());
    const QRect screen = w.screen()->availableGeometry();
    QTRY_COMPARE(w.frameGeometry().size(), screen.size());
    QCOMPARE(w.Cnvs().geometry(), QRect(20, 20, w.contentWidth() - 40, w.contentHeight() - 40));
    QCOMPARE(w.state().W, w.contentWidth() - 40);
    // Placing it again (the frame became known) keeps it maximised.
    windows.placeMainWindow();
    QVERIFY(w.isMaximized());
  }

  // Full screen and back: the window returns to what it was, maximised or
  // placed, and its canvas follows each size.
  void fullScreenEntersAndLeavesCleanly_data() {
    QTest::addColumn<bool>("placing");
    QTest::newRow("placed by the program") << true;
    QTest::newRow("maximised by the compositor") << false;
  }
  void fullScreenEntersAndLeavesCleanly() {
    QFETCH(bool, placing);
    OnScreen on(QRect(0, 22, 1440, 877));
    on.fake.screen.placing = placing;
    WindowSet &windows = on.windows;
    MW &w = windows.mw();
    w.setContentBounds(42, 0, 700, 500);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(placing || w.isMaximized());
    const QSize before = w.size();

    w.toggleFullScreen();
    QTRY_VERIFY(w.isFullScreen());
    QTRY_COMPARE(w.geometry(), w.screen()->geometry());
    QCOMPARE(w.Cnvs().width(), w.contentWidth() - 40);
    QCOMPARE(w.Cnvs().height(), w.contentHeight() - 40);

    w.toggleFullScreen();
    QTRY_VERIFY(!w.isFullScreen());
    QCOMPARE(w.isMaximized(), !placing);
    QTRY_COMPARE(w.size(), before);
    QCOMPARE(w.Cnvs().geometry(), QRect(20, 20, w.contentWidth() - 40, w.contentHeight() - 40));
    QCOMPARE(w.BckPict().size(), w.Cnvs().size() * w.devicePixelRatioF());
  }

  void canvasSitsInATwentyPixelFrame() {
    OnScreen on(QRect(0, 22, 1440, 877));
    WindowSet &windows = on.windows;
    MW &w = windows.mw();
    w.setContentBounds(42, 0, 1440, 857);
    QCOMPARE(w.contentHeight(), 857);
    QCOMPARE(w.Cnvs().geometry(), QRect(20, 20, 1400, 817));
    QCOMPARE(w.BckPict().deviceIndependentSize(), QSizeF(1400, 817));
    QCOMPARE(w.state().W, 1400);
    QCOMPARE(w.state().H, 817);
    QCOMPARE(w.state().PRocketX, 700);

    // Every size change lays the canvas out again.
    w.setContentBounds(42, 0, 1000, 600);
    QCOMPARE(w.Cnvs().geometry(), QRect(20, 20, 960, 560));
    QCOMPARE(w.BckPict().deviceIndependentSize(), QSizeF(960, 560));
  }

  void spritesScaleWithTheScreen() {
    OnScreen on(QRect(0, 22, 1280, 877));
    WindowSet &windows = on.windows;
    MW &w = windows.mw();
    w.setContentBounds(42, 0, 1280, 857);
    const GameState &s = w.state();
    QCOMPARE(s.Ratio, 0.5);
    // The rules count with the logical sizes.
    QCOMPARE(s.Bombardier.w, 150);
    QCOMPARE(s.Bombardier.h, 44);
    QCOMPARE(s.Bombe.w, 65);
    QCOMPARE(s.Bombe.h, 16);
    const QPixmap &rocket = on.resources.picture(QStringLiteral("Rocket.png"));
    QCOMPARE(s.Fusee.w, int(rocket.width() * 0.5));
    QCOMPARE(s.Fusee.h, int(rocket.height() * 0.5));
    // The pictures hold the screen's real pixels (a scaled run has more).
    const qreal dpr = w.devicePixelRatioF();
    const auto device = [dpr](int w, int h, double ratio) {
      return QSize(int(w * ratio * dpr), int(h * ratio * dpr));
    };
    QCOMPARE(w.Bombardier().size(), device(300, 89, 0.5));
    QCOMPARE(w.Bombe().size(), device(130, 32, 0.5));
    QCOMPARE(w.PixBomb().size(), device(130, 32, 0.25));
    QCOMPARE(w.Fusee().size(), device(rocket.width(), rocket.height(), 0.5));
    for (const QPixmap *sprite : {&w.Fusee(), &w.Bombardier(), &w.Bombe(), &w.PixBomb()})
      QCOMPARE(sprite->devicePixelRatio(), dpr);
    QCOMPARE(w.BckPict().size(), QSize(1240, 817) * dpr);
    QCOMPARE(s.PBombardierX, 75);
    QCOMPARE(s.PBombardierY, 122);
    QCOMPARE(s.BBX, 75);
    QCOMPARE(s.BBY, 106);
    QCOMPARE(s.H, 817);
    QCOMPARE(s.Bottom, int((817 - s.Fusee.h / 2.0) + 42.5));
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
    WindowSet &windows = on.windows;
    MW &w = windows.mw();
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

  // On a scaled screen a sprite holds the screen's real pixels, taken from
  // the file's without rounding to whole logical pixels first: at half size
  // on a screen scaled by 2 it is the file itself.
  void scaledSpriteOfAKnownPicture_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QSize>("device");
    QTest::addColumn<QSize>("covers");
    QTest::newRow("ratio 1") << 1.0 << QSize(150, 44) << QSize(150, 44);
    QTest::newRow("ratio 1.5") << 1.5 << QSize(225, 66) << QSize(150, 44);
    QTest::newRow("ratio 2") << 2.0 << QSize(300, 89) << QSize(150, 45);
  }
  void scaledSpriteOfAKnownPicture() {
    QFETCH(qreal, dpr);
    QFETCH(QSize, device);
    QFETCH(QSize, covers);
    QPixmap picture(300, 89);
    picture.fill(Qt::transparent);
    {
      QPainter p(&picture);
      p.fillRect(100, 20, 100, 49, Qt::green);
    }
    const QPixmap sprite = scaledSprite(picture, 0.5, dpr);
    QCOMPARE(sprite.devicePixelRatio(), dpr);
    QCOMPARE(logicalSize(sprite), covers);
    const QImage img = sprite.toImage();
    QCOMPARE(img.size(), device);
    QCOMPARE(qAlpha(img.pixel(qRound(10 * dpr), qRound(22 * dpr))), 0);
    QCOMPARE(img.pixelColor(qRound(75 * dpr), qRound(22 * dpr)), QColor(Qt::green));
    // The edge between the two is as sharp as the device pixels allow: at
    // most one pixel of blend on either side of it.
    const int edge = qRound(50 * dpr);
    QCOMPARE(img.pixelColor(edge + 2, qRound(22 * dpr)), QColor(Qt::green));
    QCOMPARE(qAlpha(img.pixel(edge - 2, qRound(22 * dpr))), 0);
    if (device == picture.size()) {
      QImage file = picture.toImage();
      file.setDevicePixelRatio(dpr);
      QCOMPARE(img, file);
    }
  }

  void frameColourComesFromTheSeed() {
    QCOMPARE(RandomColor(42), RandomColor(42));
    QVERIFY(RandomColor(42) != RandomColor(43));
    QCOMPARE(RandomColor(7).alpha(), 255);
  }

  void missingPictureIsReportedByName() {
    QTemporaryDir empty;
    WindowParts on(PresetScreen{}.area, empty.path());
    FakeDesktop &fake = on.fake;
    MW &w = on.windows.mw();
    w.setContentBounds(40, 0, 800, 600);
    QVERIFY(w.Fusee().width() >= 1);
    QVERIFY(!fake.msgBox.shown.isEmpty());
    QVERIFY(fake.msgBox.shown.first().text.contains(QStringLiteral("Rocket.png")));
    // Each missing picture is reported once, not at every resize.
    const auto reports = fake.msgBox.shown.size();
    w.setContentBounds(40, 0, 900, 600);
    QCOMPARE(fake.msgBox.shown.size(), reports);
  }

  // The decoded landscape is dropped once sizes stop changing; a size asked
  // for after that is decoded again and must be the same picture.
  void landscapeDecodedAgainAfterAQuietTimeIsTheSame() {
    OnScreen on(QRect(0, 0, 1440, 900));
    MW &w = on.windows.mw();
    Backdrop &backdrop = w.backdrop();
    w.setContentBounds(40, 0, 800, 600);
    w.BckPict();
    w.setContentBounds(40, 0, 900, 650);
    const QImage whileResizing = w.BckPict();
    QVERIFY(backdrop.holdsSource());
    QTRY_VERIFY_WITH_TIMEOUT(!backdrop.holdsSource(), 5 * BackdropTiming::KeepSourceMs);

    w.setContentBounds(40, 0, 800, 600);
    w.BckPict();
    backdrop.releaseSource();
    w.setContentBounds(40, 0, 900, 650);
    QCOMPARE(w.BckPict(), whileResizing);
    QVERIFY(!whileResizing.isNull());
  }

  // The landscape drawn at a window's size looks as the whole decoded
  // landscape smoothly scaled by the toolkit, whether it was decoded at that
  // size (the first size after a quiet time) or scaled from the landscape
  // kept while sizes change: the same picture both ways, and within 8
  // levels a channel of the toolkit's, which places some edges a little off
  // (tst_picturescaler tells more).
  void landscapeLooksAsTheWholePictureSmoothlyScaled_data() {
    QTest::addColumn<QRect>("content");
    QTest::newRow("window") << QRect(40, 0, 800, 600);
    QTest::newRow("large window") << QRect(20, 0, 1400, 860);
  }
  void landscapeLooksAsTheWholePictureSmoothlyScaled() {
    QFETCH(QRect, content);
    OnScreen on(QRect(0, 0, 1440, 900));
    MW &w = on.windows.mw();
    Backdrop &backdrop = w.backdrop();
    w.setContentBounds(content.top(), content.left(), content.width(), content.height());
    // After a quiet time, whatever was drawn before.
    backdrop.releaseSource();
    const QImage decodedAtSize = w.BckPict();
    QVERIFY(!backdrop.holdsSource());

    const QImage decoded(QDir(testResourcesFolder()).filePath(QStringLiteral("PaysageA.jpg")));
    const QImage landscape =
        decoded.copy(0, 0, decoded.width(), decoded.height() - Layout::LandscapeHiddenRows)
            .convertToFormat(QImage::Format_RGB32);
    const QImage toolkit =
        landscape.scaled(decodedAtSize.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int largest = differenceOf(decodedAtSize, toolkit).largest;
    QVERIFY2(largest <= 8, qPrintable(QString::number(largest)));

    // Another size and back while sizes change: from the kept landscape.
    w.setContentBounds(content.top(), content.left(), content.width() - 30, content.height());
    w.BckPict();
    QVERIFY(backdrop.holdsSource());
    w.setContentBounds(content.top(), content.left(), content.width(), content.height());
    QCOMPARE(w.BckPict(), decodedAtSize);
  }

  // The first landscape is made on a thread from the window's exposure to
  // its first frame. A layout in between has its own size; either way the
  // picture drawn is the one decoded at that size without a thread.
  void landscapeMadeWhileTheWindowIsExposedIsTheSame_data() {
    QTest::addColumn<QList<QRect>>("layouts");
    QTest::newRow("drawn as exposed") << QList<QRect>{};
    QTest::newRow("laid out again before drawn") << QList<QRect>{QRect(20, 0, 1000, 700)};
  }
  void landscapeMadeWhileTheWindowIsExposedIsTheSame() {
    QFETCH(QList<QRect>, layouts);
    OnScreen on(QRect(0, 0, 1440, 900));
    MW &w = on.windows.mw();
    // The frame is held back, so that what the exposure started is seen.
    HeldPaint held(w.Cnvs());
    w.setContentBounds(40, 0, 800, 600);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.backdrop().isPreparing());
    for (const QRect &content : layouts)
      w.setContentBounds(content.top(), content.left(), content.width(), content.height());
    const QImage drawn = w.BckPict();
    QVERIFY(!w.backdrop().isPreparing());
    QCOMPARE(drawn.size(), w.canvasDevicePixels());

    Resources resources(testResourcesFolder(), {});
    const QImage alone =
        resources
            .decode(ResourceFile::Landscape, resources.encoded(ResourceFile::Landscape),
                    QMargins(0, 0, 0, Layout::LandscapeHiddenRows), drawn.size())
            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.devicePixelRatio(), w.devicePixelRatioF());
    QImage same = drawn;
    same.setDevicePixelRatio(1);
    QCOMPARE(same, alone);
    QVERIFY(on.fake.msgBox.shown.isEmpty());
  }

  void landscapeThatIsNoPictureGivesABlackBackdrop_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("not a picture") << "noise";
  }
  void landscapeThatIsNoPictureGivesABlackBackdrop() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QDir shipped(testResourcesFolder());
    const QString landscape = QStringLiteral("PaysageA.jpg");
    for (const QString &name : shipped.entryList(QDir::Files))
      if (name != landscape)
        QVERIFY(QFile::copy(shipped.filePath(name), folder.filePath(name)));
    const QByteArray target = QFile::encodeName(folder.filePath(landscape));
    if (kind == QLatin1String("folder"))
      QVERIFY(QDir(folder.path()).mkdir(landscape));
    else if (kind == QLatin1String("fifo"))
      QCOMPARE(::mkfifo(target.constData(), 0600), 0);
    else if (kind == QLatin1String("noise"))
      writeBytes(folder.filePath(landscape), QByteArray(100000, '\x5a'));

    WindowParts on(PresetScreen{}.area, folder.path());
    FakeDesktop &fake = on.fake;
    MW &w = on.windows.mw();
    w.setContentBounds(40, 0, 800, 600);
    const QImage backdrop = w.BckPict();
    QCOMPARE(backdrop.size(), w.Cnvs().size() * w.devicePixelRatioF());
    QCOMPARE(backdrop.pixelColor(backdrop.width() / 2, backdrop.height() / 2), QColor(Qt::black));
    // A picture that cannot be read is reported by name, once.
    QCOMPARE(fake.msgBox.shown.size(), 1);
    QVERIFY(fake.msgBox.shown.first().text.contains(landscape));
    w.setContentBounds(40, 0, 900, 600);
    QCOMPARE(w.BckPict().width(), qRound(w.Cnvs().width() * w.devicePixelRatioF()));
    QCOMPARE(fake.msgBox.shown.size(), 1);
  }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
