#include "platform/TransientDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

TransientDialogs::TransientDialogs(QObject *application) : QObject(application) {
  application->installEventFilter(this);
}

QWidget *TransientDialogs::mainWindowFor(const QWidget &dialog) {
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (w != &dialog && qobject_cast<QMainWindow *>(w) && w->isVisible() && w->windowHandle())
      return w;
  }
  return nullptr;
}

bool TransientDialogs::eventFilter(QObject *watched, QEvent *event) {
  // The show event comes after the native window exists and before it is
  // mapped: the compositor learns the parent together with the new window.
  if (event->type() != QEvent::Show || !watched->isWidgetType())
    return false;
  auto *widget = static_cast<QWidget *>(watched);
  const Qt::WindowType type = widget->windowType();
  if (!widget->isWindow() || (type != Qt::Dialog && type != Qt::Sheet) || widget->parentWidget())
    return false;
  QWindow *window = widget->windowHandle();
  if (!window || window->transientParent())
    return false;
  if (QWidget *main = mainWindowFor(*widget))
    window->setTransientParent(main->windowHandle());
  return false;
}
