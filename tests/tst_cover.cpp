#include "support/TestEnvironment.h"
#include "windows/Cover.h"
#include "windows/PictureBackdrop.h"

#include <QPainter>
#include <QWidget>
#include <QtTest>

// A picture scaled to cover a window keeps its proportions and loses equal
// parts on both sides.
class TestCover : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void sourceRectangle_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("source");
    QTest::newRow("wide window cuts top and bottom")
        << QSize(400, 300) << QSize(800, 300) << QRect(0, 75, 400, 150);
    QTest::newRow("square window cuts the sides")
        << QSize(400, 300) << QSize(300, 300) << QRect(50, 0, 300, 300);
    QTest::newRow("same proportions take all")
        << QSize(400, 300) << QSize(800, 600) << QRect(0, 0, 400, 300);
    QTest::newRow("fractions truncate")
        << QSize(401, 301) << QSize(700, 300) << QRect(0, 65, 401, 171);
    QTest::newRow("empty window") << QSize(400, 300) << QSize(0, 300) << QRect();
  }
  void sourceRectangle() {
    QFETCH(QSize, picture);
    QFETCH(QSize, window);
    QFETCH(QRect, source);
    QCOMPARE(coverSource(picture, window), source);
  }

  // The backdrop really shows the middle band of the picture: a picture
  // whose top and bottom quarters are red and middle blue covers a wide
  // window in blue only.
  void backdropShowsTheCoveredPart() {
    QPixmap picture(400, 300);
    picture.fill(Qt::red);
    {
      QPainter p(&picture);
      p.fillRect(0, 75, 400, 150, Qt::blue);
    }
    QWidget window;
    window.resize(800, 300);
    paintBackdrop(window, picture);
    const QImage shown = window.grab().toImage();
    for (const QPoint pt : {QPoint(2, 2), QPoint(400, 150), QPoint(797, 297)})
      QCOMPARE(shown.pixelColor(pt), QColor(Qt::blue));
  }
};

QTEST_MAIN(TestCover)
#include "tst_cover.moc"
