#pragma once

#include <QImage>
#include <QSize>

// Smooth scaling of pictures of 32-bit pixels, each of the four bytes of a
// pixel scaled on its own: a shrunk direction averages the area each new
// pixel covers, a grown one blends the two nearest pixels. A picture that
// shrinks, or keeps its size, in both directions can be scaled over itself,
// row by row from the top, so that no second full-size picture is needed.
// Over itself or into other memory, the pixels come out the same.
namespace PictureScaler {

// True when scale() may write a picture of `to` over one of `from`.
bool fitsInPlace(QSize from, QSize to);

// Scales the pixels at `from` into `to`, laid out with the given bytes per
// row; `to` may be `from` itself when fitsInPlace() and the new rows are no
// longer than the old ones.
void scale(const uchar *from, qsizetype fromBytesPerLine, QSize fromSize, uchar *to,
           qsizetype toBytesPerLine, QSize toSize);

// The picture at the given size, in Format_RGB32 (or
// Format_ARGB32_Premultiplied for a picture with transparency); a null image
// for an empty size or picture.
QImage scaled(const QImage &picture, QSize size);

} // namespace PictureScaler
