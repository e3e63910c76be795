/*
 * Real-time timers for the Clock seam: each ClockTimer wraps a QTimer it owns as a child, passing
 * every setting, start and stop straight to it.
 */
#include "platform/QtClock.h"

#include <QTimer>

namespace {
class QtClockTimer final : public ClockTimer {
public:
  explicit QtClockTimer(QObject *parent) : ClockTimer(parent), timer_(new QTimer(this)) {
    // The QTimer's timeout is re-emitted as the wrapper's own signal, so listeners connect only to
    // the ClockTimer.
    connect(timer_, &QTimer::timeout, this, &ClockTimer::timeout);
  }

  void setInterval(int ms) override { timer_->setInterval(ms); }
  int interval() const override { return timer_->interval(); }
  void setSingleShot(bool singleShot) override { timer_->setSingleShot(singleShot); }
  bool isSingleShot() const override { return timer_->isSingleShot(); }
  void start() override { timer_->start(); }
  void stop() override { timer_->stop(); }
  bool isActive() const override { return timer_->isActive(); }

private:
  QTimer *timer_;
};
} // namespace

ClockTimer *QtClock::timer(QObject *parent) {
  return new QtClockTimer(parent);
}
