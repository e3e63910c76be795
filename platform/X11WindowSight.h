#pragma once

#include "platform/WindowSight.h"

#include <QAbstractNativeEventFilter>
#include <QSet>

// Reads the X server's visibility events of the windows it follows. Where the
// program does not run on X11, or a compositor draws every window off screen
// (no window is ever said to be covered then), nothing is ever covered.
class X11WindowSight final : public WindowSight, private QAbstractNativeEventFilter {
public:
  explicit X11WindowSight(QObject *parent = nullptr);
  ~X11WindowSight() override;

  void follow(QWindow &window) override;
  bool covered(const QWindow &window) const override;

private:
  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

  bool x11_ = false;
  QSet<quintptr> covered_;
};
