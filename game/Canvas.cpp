#include "game/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include <utility>

Canvas::Canvas(QWidget *parent, Hooks hooks) : QWidget(parent), hooks_(std::move(hooks)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void Canvas::paintScene(QPainter &painter, const QRegion &region) {
  // Rectangle by rectangle: the bounding rectangle of two small areas far
  // apart would copy most of the landscape for nothing.
  const QImage empty;
  const QImage &backdrop = hooks_.backdrop ? hooks_.backdrop() : empty;
  if (!backdrop.isNull()) {
    // The backdrop holds device pixels: the source of a logical rectangle is
    // that rectangle times the ratio.
    const qreal dpr = backdrop.devicePixelRatio();
    for (const QRect &r : region) {
      const QRectF source(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr);
      painter.drawImage(QRectF(r), backdrop, source);
    }
  }
  if (hooks_.paint)
    hooks_.paint(painter, region);
}

void Canvas::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  paintScene(painter, event->region());
}
