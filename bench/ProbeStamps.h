#pragma once

#include <QDateTime>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>

// What a floor prints for bench/run, as the game does with
// "skirmora.startup" on: when its window is first exposed on the screen, and
// when its first paint pass is drawn and handed over.

// Out of line under the name the game's own stamp has: bench/run stops a
// count of instructions, or the program, where it is called.
[[gnu::noinline]] inline void firstFrameDrawn() {
  std::fprintf(stderr, "first frame at %lld ms\n", QDateTime::currentMSecsSinceEpoch());
}

inline void stampFirstFrame(QObject *context) {
  QTimer::singleShot(0, context, [] { firstFrameDrawn(); });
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
