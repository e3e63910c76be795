#include "game/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

Canvas::Canvas(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void Canvas::setBackdrop(const QImage &backdrop) {
  backdrop_ = backdrop;
}

void Canvas::paintScene(QPainter &painter, const QRegion &region) {
  // Rectangle by rectangle: the bounding rectangle of two small areas far
  // apart would copy most of the landscape for nothing.
  if (!backdrop_.isNull()) {
    for (const QRect &r : region)
      painter.drawImage(r.topLeft(), backdrop_, r);
  }
  if (onPaint_)
    onPaint_(painter, region);
}

void Canvas::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  paintScene(painter, event->region());
}
