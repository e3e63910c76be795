/*
 * Watches every event of the application and passes each one on unchanged. When a modal window
 * reports that it was minimised, a restore of it, and of a minimised main window, is queued for
 * the next turn of the event loop. When a parentless dialog or sheet is shown without a transient
 * parent, it is given the first visible main window.
 */
#include "platform/TransientDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

TransientDialogs::TransientDialogs(QObject *application) : QObject(application) {
  application->installEventFilter(this);
}

// Takes the first top-level widget, in Qt's listing order, that is a visible QMainWindow with a
// native window and is not the dialog itself. Before the game window is shown, this is null.
QWidget *TransientDialogs::mainWindowFor(const QWidget &dialog) {
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (w != &dialog && qobject_cast<QMainWindow *>(w) && w->isVisible() && w->windowHandle())
      return w;
  }
  return nullptr;
}

namespace {
void bringBack(QWidget &modal) {
  if (QWidget *main = TransientDialogs::mainWindowFor(modal);
      main && (main->windowState() & Qt::WindowMinimized))
    main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
  modal.setWindowState(modal.windowState() & ~Qt::WindowMinimized);
  modal.raise();
  modal.activateWindow();
}
} // namespace

bool TransientDialogs::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->isWindow() && widget->isModal() && (widget->windowState() & Qt::WindowMinimized)) {
      // After the window manager is done with the family it minimised.
      const QPointer<QWidget> modal(widget);
      // The window is checked again when the timer fires, because it may have been closed or
      // deleted by then; the QPointer turns null on deletion.
      QTimer::singleShot(0, widget, [modal] {
        if (modal && modal->isVisible())
          bringBack(*modal);
      });
    }
    return false;
  }
  // The show event comes after the native window exists and before it is
  // mapped: the compositor learns the parent together with the new window.
  if (event->type() != QEvent::Show || !watched->isWidgetType())
    return false;
  auto *widget = static_cast<QWidget *>(watched);
  const Qt::WindowType type = widget->windowType();
  if (!widget->isWindow() || (type != Qt::Dialog && type != Qt::Sheet) || widget->parentWidget())
    return false;
  QWindow *window = widget->windowHandle();
  // A dialog that was given a parent on an earlier show keeps it.
  if (!window || window->transientParent())
    return false;
  if (QWidget *main = mainWindowFor(*widget))
    window->setTransientParent(main->windowHandle());
  return false;
}
