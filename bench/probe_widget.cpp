// The floor to compare the game against: a bare widget that repaints a small
// square (or, with --whole, its whole window) 20 times a second. It prints
// the time of its first frame as the game does with "skirmora.startup" on.
#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>

namespace {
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
    timer->start(50);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    if (!stamped_) {
      stamped_ = true;
      // As the game does: once the first pass is drawn and handed over.
      QTimer::singleShot(0, this, [] {
        std::fprintf(stderr, "first frame at %lld ms\n", QDateTime::currentMSecsSinceEpoch());
      });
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
// Prints, as the game does, when the window is first exposed on the screen.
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
} // namespace

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  const bool whole = argc > 1 && std::strcmp(argv[1], "--whole") == 0;
  Probe probe(whole);
  probe.setWindowTitle(QStringLiteral("probe"));
  Exposed exposed;
  probe.winId();
  probe.windowHandle()->installEventFilter(&exposed);
  if (whole) {
    probe.resize(800, 600);
    probe.show();
  } else {
    probe.showMaximized();
  }
  return QApplication::exec();
}
