/*
 * Draws each sprite of a pass with the painter given at construction, centred on its point, from
 * the prepared pictures; an explosion is only passed to the handler.
 */
#include "game/PainterDrawing.h"

#include <QPainter>

PainterDrawing::PainterDrawing(QPainter &painter, const ScenePictures &pictures,
                               ExplosionHandler onExplosion)
    : painter_(painter), pictures_(pictures), onExplosion_(std::move(onExplosion)) {}

void PainterDrawing::drawCentred(QPainter &painter, const QPixmap &picture, int x, int y) {
  // A null picture is skipped, so nothing is drawn for it.
  if (picture.isNull())
    return;
  // At its own size: a scaled screen gets the picture's pixels unresampled.
  const QSize size = logicalSize(picture);
  // Halves are whole numbers: a 31-pixel-wide picture centred on x = 100 starts at 100 - 15 = 85.
  painter.drawPixmap(centredCorner(x, y, size.width(), size.height()), picture);
}

void PainterDrawing::rocket(int x, int y) {
  drawCentred(painter_, pictures_.rocket, x, y);
}
void PainterDrawing::bomb(int x, int y) {
  drawCentred(painter_, pictures_.bomb, x, y);
}
void PainterDrawing::bomber(int x, int y) {
  drawCentred(painter_, pictures_.bomber, x, y);
}

void PainterDrawing::explosion(int x, int y) {
  // Without a handler an explosion leaves nothing on the canvas.
  if (onExplosion_)
    onExplosion_(x, y);
}
