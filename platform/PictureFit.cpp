#include "platform/PictureFit.h"

#include "platform/PictureScaler.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {
// A new size keeping at least this share of the old one's pixels, in each
// direction, counts as slight.
constexpr int SlightNumerator = 15;
constexpr int SlightDenominator = 16;
// New rows are made this many at a time, then copied to where they go one
// band later: over the picture itself they land only on old rows that no
// band still to be made reads, even where the filter's steps round a row's
// position to just above the old row it starts at.
constexpr int BandRows = 32;

bool slightlyShrunk(int from, int to) {
  return to <= from && qint64(to) * SlightDenominator >= qint64(from) * SlightNumerator;
}

// Bilinear, from the toolkit: each band is drawn with the whole picture's
// transformation, so that a band's pixels do not depend on where the bands
// begin or on which memory the picture is in.
bool scaleSlightly(const uchar *from, qsizetype fromBytesPerLine, QSize fromSize, uchar *to,
                   qsizetype toBytesPerLine, QSize toSize, QImage::Format format) {
  const QImage source(from, fromSize.width(), fromSize.height(), fromBytesPerLine, format);
  const int bandRows = std::min(BandRows, toSize.height());
  QImage bands[2] = {QImage(toSize.width(), bandRows, format),
                     QImage(toSize.width(), bandRows, format)};
  if (bands[0].isNull() || bands[1].isNull())
    return false;
  const qsizetype rowBytes = qsizetype(toSize.width()) * 4;
  const auto place = [&](const QImage &band, int top) {
    const int rows = std::min(bandRows, toSize.height() - top);
    for (int y = 0; y < rows; ++y)
      std::memcpy(to + (top + y) * toBytesPerLine, band.constScanLine(y), rowBytes);
  };
  int made = 0;
  for (int top = 0; top < toSize.height(); top += bandRows, ++made) {
    QImage &band = bands[made % 2];
    {
      QPainter painter(&band);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.translate(0, -top);
      painter.drawImage(QRectF(QPointF(0, 0), QSizeF(toSize)), source, QRectF(source.rect()));
    }
    if (made > 0)
      place(bands[(made - 1) % 2], top - bandRows);
  }
  if (made > 0)
    place(bands[(made - 1) % 2], (made - 1) * bandRows);
  return true;
}
} // namespace

namespace PictureFit {

bool isSlight(QSize from, QSize to) {
  return !to.isEmpty() && to != from && slightlyShrunk(from.width(), to.width()) &&
         slightlyShrunk(from.height(), to.height());
}

void scale(const uchar *from, qsizetype fromBytesPerLine, QSize fromSize, uchar *to,
           qsizetype toBytesPerLine, QSize toSize, QImage::Format format) {
  // Where the two bands cannot be had, the area average needs no memory.
  if (!isSlight(fromSize, toSize) ||
      !scaleSlightly(from, fromBytesPerLine, fromSize, to, toBytesPerLine, toSize, format))
    PictureScaler::scale(from, fromBytesPerLine, fromSize, to, toBytesPerLine, toSize);
}

QImage scaled(const QImage &picture, QSize size) {
  if (picture.isNull() || !isSlight(picture.size(), size))
    return PictureScaler::scaled(picture, size);
  const QImage::Format format =
      picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const QImage source = picture.convertToFormat(format);
  QImage out(size, format);
  if (out.isNull())
    return {};
  if (!scaleSlightly(source.constBits(), source.bytesPerLine(), source.size(), out.bits(),
                     out.bytesPerLine(), size, format))
    return PictureScaler::scaled(picture, size);
  return out;
}

} // namespace PictureFit
