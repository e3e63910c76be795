// A bare window, printing the time of its first frame as the game does with
// "skirmora.startup" on; bench/run also stacks it over the game:
//   probe_widget            a bare widget that repaints a small square 20
//                           times a second, maximised
//   probe_widget --whole    the same at 800 x 600, repainting all of it
#include "ProbeStamps.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr int TickMs = 50;

class Probe : public QWidget {
public:
  explicit Probe(bool whole) : whole_(whole) {
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
      ++tick_;
      if (whole_)
        update();
      else
        update(QRect(10 + (tick_ % 2) * 20, 10, 20, 20).united(QRect(10, 10, 40, 20)));
    });
    timer->start(TickMs);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    if (!stamped_) {
      stamped_ = true;
      stampFirstFrame(this);
    }
    QPainter p(this);
    p.fillRect(rect(), Qt::darkGreen);
    p.fillRect(QRect(10 + (tick_ % 2) * 20, 10, 20, 20), Qt::yellow);
  }

private:
  bool whole_;
  bool stamped_ = false;
  int tick_ = 0;
};

} // namespace

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  const auto mode = [&](const char *name) { return argc > 1 && std::strcmp(argv[1], name) == 0; };
  const bool whole = mode("--whole");
  auto probe = std::make_unique<Probe>(whole);
  probe->setWindowTitle(QStringLiteral("probe"));
  Exposed exposed;
  probe->winId();
  probe->windowHandle()->installEventFilter(&exposed);
  if (whole) {
    probe->resize(800, 600);
    probe->show();
  } else {
    probe->showMaximized();
  }
  return QApplication::exec();
}
