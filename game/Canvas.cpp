#include "game/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

Canvas::Canvas(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void Canvas::setBackdrop(const QImage &backdrop) { backdrop_ = backdrop; }

void Canvas::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  if (!backdrop_.isNull())
    painter.drawImage(dirty, backdrop_, dirty);
  if (onPaint_)
    onPaint_(painter, dirty);
}
