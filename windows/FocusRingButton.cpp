/*
 * Draws the normal push button, then, only while it has focus, a rounded two-pixel ring in the
 * active highlight colour along its edge.
 */
#include "windows/FocusRingButton.h"

#include <QPainter>
#include <QPen>

namespace FocusRing {
constexpr int Width = 2;
} // namespace FocusRing

void FocusRingButton::paintEvent(QPaintEvent *event) {
  QPushButton::paintEvent(event);
  if (!hasFocus())
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), FocusRing::Width);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // A half-width inset keeps the centred stroke inside the widget.
  const qreal inset = FocusRing::Width / 2.0;
  p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 2, 2);
}
