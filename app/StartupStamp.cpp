#include "app/StartupStamp.h"

#include <QDateTime>
#include <QEvent>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcStartup, "skirmora.startup", QtWarningMsg)

namespace {
class FirstFrame : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      qCInfo(lcStartup, "first frame at %lld ms", QDateTime::currentMSecsSinceEpoch());
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};
} // namespace

void stampFirstFrame(QWidget &window) {
  if (lcStartup().isInfoEnabled())
    window.installEventFilter(new FirstFrame(&window));
}
