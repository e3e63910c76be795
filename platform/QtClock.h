#pragma once

#include "platform/Clock.h"

// Timers on real time: each one is a Qt timer.
class QtClock final : public Clock {
public:
  ClockTimer *timer(QObject *parent) override;
};
