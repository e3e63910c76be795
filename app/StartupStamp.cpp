#include "app/StartupStamp.h"

#include <QDateTime>
#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcStartup, "skirmora.startup", QtWarningMsg)

namespace {
class FirstFrame : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      // The paint event opens the window's first paint pass; the frame is
      // drawn and handed to the display when the pass returns to the loop.
      QTimer::singleShot(0, this, [this] {
        qCInfo(lcStartup, "first frame at %lld ms", QDateTime::currentMSecsSinceEpoch());
        deleteLater();
      });
      watched->removeEventFilter(this);
    }
    return false;
  }
};
} // namespace

void stampFirstFrame(QWidget &window) {
  if (lcStartup().isInfoEnabled())
    window.installEventFilter(new FirstFrame(&window));
}

void stampStartup(const char *point) {
  if (lcStartup().isInfoEnabled())
    qCInfo(lcStartup, "%s at %lld ms", point, QDateTime::currentMSecsSinceEpoch());
}
