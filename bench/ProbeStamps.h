#pragma once

#include <QDateTime>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>

// What a floor prints for bench/run, as the game does with
// "skirmora.startup" on: when its window is first exposed on the screen, and
// when its first paint pass is drawn and handed over.

inline void stampFirstFrame(QObject *context) {
  QTimer::singleShot(0, context, [] {
    std::fprintf(stderr, "first frame at %lld ms\n", QDateTime::currentMSecsSinceEpoch());
  });
}

// Installed on the native window: the exposure reaches it, not the widget.
class Exposed : public QObject {
public:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Expose) {
      std::fprintf(stderr, "window exposed at %lld ms\n", QDateTime::currentMSecsSinceEpoch());
      watched->removeEventFilter(this);
    }
    return false;
  }
};
