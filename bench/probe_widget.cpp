// The floors to compare the game against, each printing the time of its
// first frame as the game does with "skirmora.startup" on:
//   probe_widget            a bare widget that repaints a small square 20
//                           times a second
//   probe_widget --whole    the same at 800 x 600, repainting all of it
//   probe_widget --sprites  the game's per-frame drawing and nothing else: a
//                           full-screen picture, and three opaque rectangles
//                           the size of the rocket, the bomb and the bomber
//                           moved by the game's own rules 20 times a second,
//                           repainting only their old and new rectangles
#include "ProbeStamps.h"
#include "game/rules/FrameRecord.h"
#include "game/rules/GameState.h"
#include "game/rules/Layout.h"
#include "game/rules/PaintPass.h"
#include "game/rules/Rules.h"
#include "resources/ResourceFiles.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdio>
#include <cstdlib>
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

// The size of a picture of the game, read from its file's header only.
SpriteSize fileSize(const QString &name) {
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/");
  const QSize size = QImageReader(folder + name).size();
  if (!size.isValid()) {
    std::fprintf(stderr, "cannot read the size of %s\n", qPrintable(folder + name));
    std::exit(1);
  }
  return {size.width(), size.height()};
}

// Where each sprite is, from the game's rules; nothing else is drawn.
class SpriteProbe : public QWidget {
public:
  SpriteProbe() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    auto *timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &SpriteProbe::tick);
    timer->start(TickMs);
  }

protected:
  void resizeEvent(QResizeEvent *) override {
    const qreal dpr = devicePixelRatioF();
    state_.Ratio = Layout::ratioFor(screen()->availableGeometry().width());
    state_.Fusee = Layout::scaled(fileSize(ResourceFile::Rocket), state_.Ratio);
    state_.Bombardier = Layout::scaled(fileSize(ResourceFile::Bomber), state_.Ratio);
    state_.Bombe = Layout::scaled(fileSize(ResourceFile::Bomb), state_.Ratio);
    // The game draws the bomb at half its scaled size.
    bombSize_ = Layout::scaled(fileSize(ResourceFile::Bomb), state_.Ratio / 2);
    Layout::resetPositions(state_, width(), height());

    // One picture at the window's device pixels, as the game's landscape.
    picture_ = QImage(size() * dpr, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(dpr);
    QPainter p(&picture_);
    QLinearGradient sky(0, 0, width(), height());
    sky.setColorAt(0, QColor(70, 120, 200));
    sky.setColorAt(1, QColor(60, 140, 60));
    p.fillRect(rect(), sky);
    shown_.fill(QRect());
    update();
  }

  void paintEvent(QPaintEvent *event) override {
    if (!stamped_) {
      stamped_ = true;
      stampFirstFrame(this);
    }
    QPainter p(this);
    const qreal dpr = picture_.devicePixelRatio();
    for (const QRect &r : event->region())
      p.drawImage(QRectF(r), picture_,
                  QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    for (const QRect &r : shown_)
      p.fillRect(r, Qt::black);
  }

private:
  enum { Rocket, Bomb, Bomber };

  void tick() {
    Rules::rocketTick(state_);
    Rules::bomberTick(state_, random_);
    // The pass moves the hanging bomb and runs the collision rules; what it
    // would draw gives the rectangles. Explosions are not drawn.
    FrameRecorder pass;
    paintPass(state_, pass);
    std::array<QRect, 3> next{};
    for (const Drawn &d : pass.frame) {
      if (d.kind == Drawn::Rocket)
        next[Rocket] = centred(d, state_.Fusee);
      else if (d.kind == Drawn::Bomb)
        next[Bomb] = centred(d, bombSize_);
      else if (d.kind == Drawn::Bomber)
        next[Bomber] = centred(d, state_.Bombardier);
    }
    QRegion changed;
    for (std::size_t i = 0; i < next.size(); ++i) {
      if (next[i] != shown_[i])
        changed += next[i].united(shown_[i]);
    }
    shown_ = next;
    if (!changed.isEmpty())
      update(changed);
  }

  static QRect centred(const Drawn &d, SpriteSize size) {
    return {d.x - size.w / 2, d.y - size.h / 2, size.w, size.h};
  }

  GameState state_;
  SpriteSize bombSize_;
  QImage picture_;
  std::array<QRect, 3> shown_{};
  Rules::RandomInt random_ = [](int lo, int hi) {
    return static_cast<int>(QRandomGenerator::global()->bounded(lo, hi + 1));
  };
  bool stamped_ = false;
};

} // namespace

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  const auto mode = [&](const char *name) { return argc > 1 && std::strcmp(argv[1], name) == 0; };
  const bool whole = mode("--whole");
  std::unique_ptr<QWidget> probe;
  if (mode("--sprites"))
    probe = std::make_unique<SpriteProbe>();
  else
    probe = std::make_unique<Probe>(whole);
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
