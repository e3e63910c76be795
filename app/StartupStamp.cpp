#include "app/StartupStamp.h"

#include <QDateTime>
#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>
#include <QWindow>

Q_LOGGING_CATEGORY(lcStartup, "skirmora.startup", QtWarningMsg)

namespace {
void stamp(const char *point) {
  qCInfo(lcStartup, "%s at %lld ms", point, QDateTime::currentMSecsSinceEpoch());
}

// Kept out of line under a name of its own: bench/run stops a count of
// instructions, or the program, where it is called.
[[gnu::noinline]] void firstFrameDrawn() {
  stamp("first frame");
}

// The window's first exposure (mapped on the screen, not yet drawn), then the
// end of its first paint pass.
class FirstFrame : public QObject {
public:
  explicit FirstFrame(QWidget *window) : QObject(window), window_(window) {}
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == window_ && event->type() == QEvent::Show && window_->windowHandle()) {
      // Exposure reaches the native window, not the widget.
      window_->windowHandle()->installEventFilter(this);
    } else if (watched != window_ && event->type() == QEvent::Expose) {
      stamp("window exposed");
      watched->removeEventFilter(this);
    } else if (watched == window_ && event->type() == QEvent::Paint) {
      // The paint event opens the window's first paint pass; the frame is
      // drawn and handed to the display when the pass returns to the loop.
      QTimer::singleShot(0, this, [] { firstFrameDrawn(); });
      window_->removeEventFilter(this);
    }
    return false;
  }

private:
  QWidget *window_;
};
} // namespace

void stampFirstFrame(QWidget &window) {
  if (lcStartup().isInfoEnabled())
    window.installEventFilter(new FirstFrame(&window));
}

void stampStartup(const char *point) {
  if (lcStartup().isInfoEnabled())
    stamp(point);
}
