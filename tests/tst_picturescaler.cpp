#include "platform/MappedImage.h"
#include "platform/PictureFit.h"
#include "platform/PictureScaler.h"
#include "platform/Resources.h"
#include "support/ImageDifference.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>

namespace {
// A picture of noise: every scaling mistake shows in it.
QImage noise(QSize size, quint32 seed) {
  QImage image(size, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < size.height(); ++y) {
    auto *row = reinterpret_cast<quint32 *>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x)
      row[x] = 0xff000000u | (random.generate() & 0x00ffffffu);
  }
  return image;
}

QString landscapePath() {
  return QStringLiteral(SKIRMORA_SOURCE_RESOURCES "/PaysageA.jpg");
}
} // namespace

// The smooth scaling of the landscape: exact where it can be, the same over
// its own pixels as into new memory, and close to the toolkit's own; shrunk
// slightly, by the toolkit's bilinear filter, within a few levels of it.
class TestPictureScaler : public QObject {
  Q_OBJECT

private slots:
  void sizes_data() {
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::newRow("same size") << QSize(37, 23) << QSize(37, 23);
    QTest::newRow("shrunk a little") << QSize(101, 67) << QSize(97, 61);
    QTest::newRow("halved") << QSize(64, 48) << QSize(32, 24);
    QTest::newRow("shrunk a lot") << QSize(400, 300) << QSize(29, 7);
    QTest::newRow("one pixel") << QSize(50, 40) << QSize(1, 1);
    QTest::newRow("grown") << QSize(31, 17) << QSize(90, 50);
    QTest::newRow("grown across, shrunk down") << QSize(40, 80) << QSize(71, 33);
    QTest::newRow("shrunk across, grown down") << QSize(80, 40) << QSize(33, 71);
    QTest::newRow("screen sized") << QSize(2560, 1440) << QSize(2520, 1361);
  }

  // An even colour stays exactly that colour at any size.
  void evenColourStaysExact_data() { sizes_data(); }
  void evenColourStaysExact() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QImage picture(from, QImage::Format_RGB32);
    picture.fill(QColor(201, 7, 133));
    const QImage out = PictureScaler::scaled(picture, to);
    QCOMPARE(out.size(), to);
    for (int y = 0; y < to.height(); y += std::max(1, to.height() / 13))
      for (int x = 0; x < to.width(); x += std::max(1, to.width() / 17))
        QCOMPARE(out.pixel(x, y), qRgb(201, 7, 133));
  }

  // Over its own pixels, row by row, the picture comes out the same as into
  // new memory, where it is made in bands side by side.
  void overItselfIsTheSameAsIntoNewMemory_data() { sizes_data(); }
  void overItselfIsTheSameAsIntoNewMemory() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    if (!PictureScaler::fitsInPlace(from, to))
      QSKIP("grows in one direction: only into new memory");
    const QImage picture = noise(from, quint32(from.width() * 7919 + to.height()));
    const QImage expected = PictureScaler::scaled(picture, to);

    QImage work = picture.copy();
    const qsizetype toBytesPerLine = qsizetype(to.width()) * 4;
    PictureScaler::scale(work.constBits(), work.bytesPerLine(), from, work.bits(), toBytesPerLine,
                         to);
    const QImage overItself(work.constBits(), to.width(), to.height(), toBytesPerLine,
                            QImage::Format_RGB32);
    QCOMPARE(overItself, expected);
  }

  void sameSizeIsACopy() {
    const QImage picture = noise(QSize(53, 29), 3);
    QCOMPARE(PictureScaler::scaled(picture, picture.size()), picture);
  }

  // Shrunk to half, each new pixel is the mean of the four old ones it
  // covers, rounded.
  void halvedAveragesTheCoveredPixels() {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 10, 255));
    picture.setPixel(1, 0, qRgb(1, 20, 255));
    picture.setPixel(0, 1, qRgb(2, 30, 0));
    picture.setPixel(1, 1, qRgb(4, 41, 0));
    const QImage out = PictureScaler::scaled(picture, QSize(1, 1));
    // (0 + 1 + 2 + 4) / 4 = 1.75, (10 + 20 + 30 + 41) / 4 = 25.25, 127.5
    QCOMPARE(out.pixel(0, 0), qRgb(2, 25, 128));
  }

  // A new pixel over an edge takes each side by the area it covers.
  void shrunkEdgeTakesTheCoveredAreas() {
    QImage picture(2560, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = 0; y < 2; ++y)
      for (int x = 2200; x < 2560; ++x)
        picture.setPixel(x, y, qRgb(255, 255, 255));
    const QImage out = PictureScaler::scaled(picture, QSize(2521, 2));
    // New pixel 2166 covers old [2199.508, 2200.524): 1320 / 2560 white.
    QCOMPARE(qRed(out.pixel(2165, 0)), 0);
    QCOMPARE(qRed(out.pixel(2166, 0)), 131);
    QCOMPARE(qRed(out.pixel(2167, 0)), 255);
  }

  // Grown, a new pixel between two old centres blends them by its distance.
  void grownBlendsTheNearestPixels() {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(1, 0, qRgb(200, 100, 40));
    const QImage out = PictureScaler::scaled(picture, QSize(4, 1));
    // Centres of the new pixels at old positions -0.25, 0.25, 0.75, 1.25.
    QCOMPARE(out.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(out.pixel(1, 0), qRgb(50, 25, 10));
    QCOMPARE(out.pixel(2, 0), qRgb(150, 75, 30));
    QCOMPARE(out.pixel(3, 0), qRgb(200, 100, 40));
  }

  // The landscape as it is drawn, against the toolkit's smooth scaling of
  // the whole decoded picture. The two differ on sharp edges, where the
  // toolkit's fixed-point steps place a new pixel's edge a little off: a
  // black-to-white step shrunk from 2560 to 2521 pixels covers a new pixel
  // 51.6 % white, which comes out 131 here and 124 there. Over sizes from
  // 300 x 200 to 3840 x 2160 of the landscape no channel differs by more
  // than 8 levels, and the mean difference stays under one level.
  void landscapeIsCloseToTheToolkitsScaling_data() {
    QTest::addColumn<QSize>("to");
    QTest::newRow("full screen") << QSize(2520, 1361);
    QTest::newRow("nearly unscaled") << QSize(2549, 1379);
    QTest::newRow("window") << QSize(1240, 817);
    QTest::newRow("small window") << QSize(400, 300);
    QTest::newRow("larger screen") << QSize(3000, 1700);
    QTest::newRow("larger screen, scaled by 2") << QSize(3508, 2144);
  }
  void landscapeIsCloseToTheToolkitsScaling() {
    QFETCH(QSize, to);
    const QImage decoded(landscapePath());
    QVERIFY(!decoded.isNull());
    const QImage landscape = decoded.copy(0, 0, decoded.width(), decoded.height() - 100)
                                 .convertToFormat(QImage::Format_RGB32);
    const QImage toolkit = landscape.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage ours = PictureScaler::scaled(landscape, to);
    QCOMPARE(ours.size(), to);
    const ImageDifference d = differenceOf(ours, toolkit);
    QVERIFY2(d.largest <= 8, qPrintable(QString::number(d.largest)));
    QVERIFY2(d.mean < 1.0, qPrintable(QString::number(d.mean)));
  }

  void slightIsAtLeastFifteenSixteenthsEachWay_data() {
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<bool>("slight");
    QTest::newRow("full screen") << QSize(2560, 1440) << QSize(2520, 1361) << true;
    QTest::newRow("fifteen sixteenths") << QSize(160, 64) << QSize(150, 60) << true;
    QTest::newRow("less across") << QSize(160, 64) << QSize(149, 60) << false;
    QTest::newRow("less down") << QSize(160, 64) << QSize(150, 59) << false;
    QTest::newRow("across only") << QSize(2560, 1440) << QSize(2520, 1440) << true;
    QTest::newRow("same size") << QSize(37, 23) << QSize(37, 23) << false;
    QTest::newRow("grown a little") << QSize(100, 50) << QSize(101, 50) << false;
    QTest::newRow("window") << QSize(2560, 1440) << QSize(1240, 817) << false;
    QTest::newRow("empty") << QSize(100, 50) << QSize(0, 45) << false;
  }
  void slightIsAtLeastFifteenSixteenthsEachWay() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(bool, slight);
    QCOMPARE(PictureFit::isSlight(from, to), slight);
  }

  // Slight or not, the fitted picture comes out the same over its own
  // pixels as into new memory; where it is not slight, it is the area
  // average.
  void fittedOverItselfIsTheSameAsIntoNewMemory_data() {
    sizes_data();
    QTest::newRow("across only") << QSize(2560, 1440) << QSize(2520, 1440);
    QTest::newRow("down only") << QSize(300, 200) << QSize(300, 191);
    QTest::newRow("fifteen sixteenths") << QSize(160, 64) << QSize(150, 60);
  }
  void fittedOverItselfIsTheSameAsIntoNewMemory() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    const QImage picture = noise(from, quint32(from.height() * 7907 + to.width()));
    const QImage expected = PictureFit::scaled(picture, to);
    QCOMPARE(expected.size(), to);
    if (!PictureFit::isSlight(from, to))
      QCOMPARE(expected, PictureScaler::scaled(picture, to));
    if (!PictureScaler::fitsInPlace(from, to))
      return;
    QImage work = picture.copy();
    const qsizetype toBytesPerLine = qsizetype(to.width()) * 4;
    PictureFit::scale(work.constBits(), work.bytesPerLine(), from, work.bits(), toBytesPerLine, to,
                      QImage::Format_RGB32);
    const QImage overItself(work.constBits(), to.width(), to.height(), toBytesPerLine,
                            QImage::Format_RGB32);
    QCOMPARE(overItself, expected);
  }

  // Shrunk slightly, an even colour stays exact and the landscape stays
  // within the levels the area average keeps of the toolkit's smooth
  // scaling.
  void slightlyShrunkIsCloseToTheToolkitsScaling_data() {
    QTest::addColumn<QSize>("to");
    QTest::newRow("full screen") << QSize(2520, 1361);
    QTest::newRow("nearly unscaled") << QSize(2549, 1379);
    QTest::newRow("fifteen sixteenths") << QSize(2400, 1350);
  }
  void slightlyShrunkIsCloseToTheToolkitsScaling() {
    QFETCH(QSize, to);
    QImage even(2560, 1440, QImage::Format_RGB32);
    even.fill(qRgb(201, 7, 133));
    const QImage evenOut = PictureFit::scaled(even, to);
    for (int y = 0; y < to.height(); y += 97)
      for (int x = 0; x < to.width(); x += 89)
        QCOMPARE(evenOut.pixel(x, y), qRgb(201, 7, 133));

    const QImage decoded(landscapePath());
    QVERIFY(!decoded.isNull());
    const QImage landscape = decoded.copy(0, 0, decoded.width(), decoded.height() - 100)
                                 .convertToFormat(QImage::Format_RGB32);
    QVERIFY(PictureFit::isSlight(landscape.size(), to));
    const QImage toolkit = landscape.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const ImageDifference d = differenceOf(PictureFit::scaled(landscape, to), toolkit);
    QVERIFY2(d.largest <= 8, qPrintable(QString::number(d.largest)));
    QVERIFY2(d.mean < 1.0, qPrintable(QString::number(d.mean)));
  }

  // Decoded at the size it is drawn, the picture is the decoded picture
  // fitted: over its own mapping when it shrinks, into new memory otherwise.
  void decodedAtItsSizeIsTheDecodedPictureScaled_data() {
    QTest::addColumn<QSize>("to");
    QTest::newRow("shrunk") << QSize(2520, 1361);
    QTest::newRow("shrunk a lot") << QSize(640, 400);
    QTest::newRow("grown down") << QSize(2000, 1500);
    QTest::newRow("unscaled") << QSize(2560, 1440);
  }
  void decodedAtItsSizeIsTheDecodedPictureScaled() {
    QFETCH(QSize, to);
    QFile file(landscapePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    Resources resources(QStringLiteral(SKIRMORA_SOURCE_RESOURCES), {});
    const QString name = QStringLiteral("PaysageA.jpg");
    const QMargins cropped(0, 0, 0, 100);
    const QImage whole = resources.decode(name, bytes, cropped);
    QCOMPARE(whole.size(), QSize(2560, 1440));
    const QImage atSize = resources.decode(name, bytes, cropped, to);
    QCOMPARE(atSize.size(), to);
    QCOMPARE(atSize, PictureFit::scaled(whole, to));
  }

  // Decoded ahead on a thread of its own, the picture is the one decoded on
  // the spot; the decoding ahead is used once, for the bytes and margins it
  // was started for.
  void decodedAheadIsTheSameAsDecodedOnTheSpot_data() {
    QTest::addColumn<QSize>("to");
    QTest::newRow("whole") << QSize();
    QTest::newRow("shrunk over itself") << QSize(2520, 1361);
    QTest::newRow("grown down") << QSize(2000, 1500);
  }
  void decodedAheadIsTheSameAsDecodedOnTheSpot() {
    QFETCH(QSize, to);
    const QString name = QStringLiteral("PaysageA.jpg");
    const QMargins cropped(0, 0, 0, 100);
    Resources onTheSpot(QStringLiteral(SKIRMORA_SOURCE_RESOURCES), {});
    const QImage expected = onTheSpot.decode(name, onTheSpot.encoded(name), cropped, to);
    QVERIFY(!expected.isNull());

    Resources ahead(QStringLiteral(SKIRMORA_SOURCE_RESOURCES), {});
    ahead.decodeAhead(name, cropped);
    const QByteArray bytes = ahead.encoded(name);
    QCOMPARE(ahead.decode(name, bytes, cropped, to), expected);
    // Once more, decoded on the spot this time.
    QCOMPARE(ahead.decode(name, bytes, cropped, to), expected);
  }

  // Several files decoded ahead at once: each decode takes its own.
  void severalDecodedAheadGoEachToTheirOwn() {
    const QString dog = QStringLiteral("A Dog.jpg");
    const QString landscape = QStringLiteral("PaysageA.jpg");
    Resources onTheSpot(QStringLiteral(SKIRMORA_SOURCE_RESOURCES), {});
    Resources ahead(QStringLiteral(SKIRMORA_SOURCE_RESOURCES), {});
    ahead.decodeAhead(dog);
    ahead.decodeAhead(landscape);
    QCOMPARE(ahead.decode(landscape, ahead.encoded(landscape)),
             onTheSpot.decode(landscape, onTheSpot.encoded(landscape)));
    QCOMPARE(ahead.decode(dog, ahead.encoded(dog)), onTheSpot.decode(dog, onTheSpot.encoded(dog)));
  }

  void decodingAheadOtherMarginsIsNotTaken() {
    const QString name = QStringLiteral("PaysageA.jpg");
    Resources resources(QStringLiteral(SKIRMORA_SOURCE_RESOURCES), {});
    resources.decodeAhead(name, QMargins(0, 0, 0, 100));
    const QImage whole = resources.decode(name, resources.encoded(name));
    QCOMPARE(whole.size(), QSize(2560, 1540));
  }

  // The file decoded ahead is read once: its bytes serve the decode that
  // takes the pixels, even when the file is gone by then.
  void fileDecodedAheadIsReadOnce() {
    QTemporaryDir folder;
    const QString name = QStringLiteral("PaysageA.jpg");
    QVERIFY(
        QFile::copy(QStringLiteral(SKIRMORA_SOURCE_RESOURCES "/") + name, folder.filePath(name)));
    int reports = 0;
    Resources resources(folder.path(), [&reports](const QString &, const QString &) { ++reports; });
    resources.decodeAhead(name);
    QVERIFY(QFile::remove(folder.filePath(name)));
    const QByteArray bytes = resources.encoded(name);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(resources.decode(name, bytes).size(), QSize(2560, 1540));
    QCOMPARE(reports, 0);
  }

  // A file that cannot be read is reported when it is decoded, once, and
  // not when its decoding is started ahead.
  void unreadableFileIsReportedWhenDecoded() {
    QTemporaryDir folder;
    int reports = 0;
    Resources resources(folder.path(), [&reports](const QString &, const QString &) { ++reports; });
    const QString name = QStringLiteral("PaysageA.jpg");
    resources.decodeAhead(name);
    QCOMPARE(reports, 0);
    QVERIFY(resources.decode(name, resources.encoded(name)).isNull());
    QCOMPARE(reports, 1);
  }

  // A mapping shrunk to a smaller picture keeps its pixels.
  void mappingShrinksUnderItsPixels() {
    const QImage picture = noise(QSize(1100, 1000), 11);
    MappedPixels pixels(picture.size(), QImage::Format_RGB32);
    QVERIFY(!pixels.isNull());
    QImage view = pixels.view();
    std::memcpy(view.bits(), picture.constBits(), size_t(picture.sizeInBytes()));
    view = QImage();
    pixels.shrink(pixels.bytesPerLine() * 300);
    const qsizetype bytesPerLine = pixels.bytesPerLine();
    const QImage kept =
        std::move(pixels).take(QSize(1100, 300), bytesPerLine, QImage::Format_RGB32);
    QVERIFY(pixels.isNull());
    QCOMPARE(kept, picture.copy(0, 0, 1100, 300));
    // A layout larger than what is left is refused.
    MappedPixels small(QSize(10, 10), QImage::Format_RGB32);
    QVERIFY(std::move(small).take(QSize(1000, 1000), 4000, QImage::Format_RGB32).isNull());
  }
};

QTEST_GUILESS_MAIN(TestPictureScaler)
#include "tst_picturescaler.moc"
