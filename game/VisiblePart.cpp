#include "game/VisiblePart.h"

#include <QImage>
#include <QPixmap>

#include <cmath>

QRect visiblePart(const QPixmap &picture) {
  const QRect whole(QPoint(0, 0), picture.deviceIndependentSize().toSize());
  if (picture.isNull() || !picture.hasAlphaChannel())
    return whole;
  // The pictures are prepared premultiplied, which leaves a pixel's alpha as
  // it is: read so, they are not converted again.
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) == 0)
        continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right < 0)
    return whole;
  // Whole logical pixels around the device pixels that show.
  const qreal ratio = picture.devicePixelRatio();
  const auto down = [ratio](int device) { return static_cast<int>(std::floor(device / ratio)); };
  const auto up = [ratio](int device) {
    return static_cast<int>(std::ceil(device / ratio - 1e-9));
  };
  return QRect(QPoint(down(left), down(top)), QPoint(up(right + 1) - 1, up(bottom + 1) - 1));
}
