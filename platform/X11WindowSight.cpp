/*
 * Keeps the ids of the X windows that the server last reported as fully obscured. follow() adds
 * visibility events to a window's event mask, the native filter updates the set, and covered()
 * reads the set. Each flip of an id's state signals the QWindows that have that id.
 */
#include "platform/X11WindowSight.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef SKIRMORA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace {
#ifdef SKIRMORA_HAVE_XCB
xcb_connection_t *connection() {
  const auto *x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}
#endif
} // namespace

X11WindowSight::X11WindowSight(QObject *parent) : WindowSight(parent) {
#ifdef SKIRMORA_HAVE_XCB
  // Without an X connection, no filter is installed and follow() returns at once, so covered() is
  // false for every window.
  x11_ = connection() != nullptr;
  if (x11_)
    qGuiApp->installNativeEventFilter(this);
#endif
}

X11WindowSight::~X11WindowSight() {
  if (x11_ && qGuiApp)
    qGuiApp->removeNativeEventFilter(this);
}

void X11WindowSight::follow(QWindow &window) {
#ifdef SKIRMORA_HAVE_XCB
  xcb_connection_t *c = connection();
  if (!x11_ || !c)
    return;
  // The toolkit chose the window's events: the visibility changes are added
  // to its own, which would otherwise be replaced.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
  if (!attributes)
    return;
  // The mask already asks for these events, from an earlier call or from the toolkit, so there is
  // nothing to write.
  if (attributes->your_event_mask & XCB_EVENT_MASK_VISIBILITY_CHANGE)
    return;
  const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
  xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
#else
  Q_UNUSED(window);
#endif
}

bool X11WindowSight::covered(const QWindow &window) const {
  return covered_.contains(static_cast<quintptr>(window.winId()));
}

bool X11WindowSight::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
#ifdef SKIRMORA_HAVE_XCB
  if (eventType != "xcb_generic_event_t")
    return false;
  const auto *event = static_cast<const xcb_generic_event_t *>(message);
  // The top bit marks an event sent by another client; masking it off lets such events count too.
  if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
    return false;
  const auto *visibility = static_cast<const xcb_visibility_notify_event_t *>(message);
  const auto id = static_cast<quintptr>(visibility->window);
  const bool nowCovered = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
  // Partially obscured and unobscured both count as visible; only a change across that line
  // updates the set.
  if (nowCovered == covered_.contains(id))
    return false;
  if (nowCovered)
    covered_.insert(id);
  else
    covered_.remove(id);
  // handle() is tested first so that winId() never creates a platform window for a window that has
  // none.
  for (QWindow *w : QGuiApplication::allWindows()) {
    if (w->handle() && static_cast<quintptr>(w->winId()) == id)
      emit changed(w);
  }
#else
  Q_UNUSED(eventType);
  Q_UNUSED(message);
#endif
  return false;
}
