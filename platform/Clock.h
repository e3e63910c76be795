#pragma once

#include <QObject>

// A timer made by the desktop's clock, with the few controls of a Qt timer
// that the program uses. It runs on the clock that made it: real time in
// production, the time a test lets pass in the tests.
class ClockTimer : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  virtual void setInterval(int ms) = 0;
  virtual int interval() const = 0;
  virtual void setSingleShot(bool singleShot) = 0;
  virtual bool isSingleShot() const = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;

signals:
  void timeout();
};

// Makes the timers whose time a person sits through, so that a test can
// run them out at will instead of waiting.
class Clock {
public:
  virtual ~Clock() = default;
  // A stopped, repeating timer, owned by `parent`.
  virtual ClockTimer *timer(QObject *parent) = 0;
};
