/*
 * Computes the rectangle of a picture that, scaled onto a window, fills it with the picture's
 * proportions kept and the overflow cropped equally. An empty size on either side gives an invalid
 * rectangle.
 */
#include "windows/Cover.h"

QRect coverSource(QSize picture, QSize window) {
  const int pw = picture.width();
  const int ph = picture.height();
  if (pw <= 0 || ph <= 0 || window.width() <= 0 || window.height() <= 0)
    return QRect();
  const double r = static_cast<double>(window.width()) / window.height();
  // The window is relatively wider than the picture when r is smaller. For example, a 400x200
  // picture in a 100x100 window gives r=1<2, so sw=200 at x=100, full height.
  if (r < static_cast<double>(pw) / ph) {
    const int sw = static_cast<int>(r * ph);
    return QRect(static_cast<int>((pw - sw) / 2.0), 0, sw, ph);
  }
  const int sh = static_cast<int>(pw / r);
  return QRect(0, static_cast<int>((ph - sh) / 2.0), pw, sh);
}
