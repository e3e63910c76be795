#include "game/Canvas.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace {
// A screen reader knows the field as a canvas, not as an unnamed filler.
QAccessibleInterface *gameAreaInterface(const QString &className, QObject *object) {
  if (className == QLatin1String("Canvas") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Canvas);
  return nullptr;
}
} // namespace

Canvas::Canvas(QWidget *parent, Hooks hooks) : QWidget(parent), hooks_(std::move(hooks)) {
  // Before the first question about the field: an interface, once made, is
  // kept.
  static const bool installed = [] {
    QAccessible::installFactory(gameAreaInterface);
    return true;
  }();
  Q_UNUSED(installed);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // The only control of the main window that takes the focus: the window
  // gives it the focus whenever it comes to the front.
  setFocusPolicy(Qt::StrongFocus);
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
