#pragma once

#include <QImage>
#include <QSize>

// How a picture is brought to the size it is drawn at. Shrunk a little in
// both directions, each keeping at least fifteen sixteenths of its pixels
// (the landscape on a screen of about its own size), every new pixel lies
// within one old pixel of where it was: the toolkit's vectorised bilinear
// filter gives it within a few levels of the area average, for a sixth of
// the work.
// Any other size gets PictureScaler's area average, which keeps every old
// pixel's share where many old pixels make one new one. Either way, over
// itself or into other memory, the pixels come out the same.
namespace PictureFit {

// True when the bilinear filter makes the picture of `to` from one of `from`.
bool isSlight(QSize from, QSize to);

// As PictureScaler::scale(), for pixels of the given format (Format_RGB32 or
// Format_ARGB32_Premultiplied); `to` may be `from` itself when
// PictureScaler::fitsInPlace() and the new rows are no longer than the old.
void scale(const uchar *from, qsizetype fromBytesPerLine, QSize fromSize, uchar *to,
           qsizetype toBytesPerLine, QSize toSize, QImage::Format format);

// As PictureScaler::scaled().
QImage scaled(const QImage &picture, QSize size);

} // namespace PictureFit
