#include "windows/LinkLabel.h"

#include <QFocusEvent>
#include <QKeyEvent>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::activate() {
  emit activated();
}

void LinkLabel::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Space:
    if (event->modifiers() & ~Qt::KeypadModifier) // Ctrl+Return and the like are not ours
      break;
    activate();
    event->accept();
    return;
  default:
    break;
  }
  QLabel::keyPressEvent(event);
}

// The keyboard's place shows as a frame around the link.
void LinkLabel::focusInEvent(QFocusEvent *event) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  QLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent *event) {
  setFrameStyle(QFrame::NoFrame);
  QLabel::focusOutEvent(event);
}
