/*
 * Makes a picture a window's background: the window is filled with black, the covering part of the
 * picture is drawn over it, and the result becomes the palette's Window brush, painted by
 * auto-fill.
 */
#include "windows/PictureBackdrop.h"

#include "windows/Cover.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

void paintBackdrop(QWidget &window, const QPixmap &picture) {
  const QSize size = window.size();
  // An empty window falls back to a 1x1 pixmap. coverSource() then returns an invalid rectangle,
  // so only black is set.
  QPixmap backdrop(size.isEmpty() ? QSize(1, 1) : size);
  backdrop.fill(Qt::black);
  const QRect source = coverSource(picture.size(), size);
  if (source.isValid()) {
    QPainter p(&backdrop);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(QPoint(0, 0), size), picture, source);
  }
  QPalette pal = window.palette();
  pal.setBrush(QPalette::Window, QBrush(backdrop));
  window.setPalette(pal);
  window.setAutoFillBackground(true);
}
