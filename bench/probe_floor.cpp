// The fair floor bench/run holds the game against: the game's visible work
// done the toolkit's plain way, and nothing else. A maximised main window
// with the game's menu bar; the landscape decoded and scaled smoothly to the
// canvas by the toolkit; the rocket, the bomb and the bomber, the game's own
// pictures blended at the game's sizes, moved by the game's rules 20 times a
// second with only their old and new rectangles repainted. Linked with Qt
// Core, Gui and Widgets alone. It prints when its window is first exposed and
// when its first frame is drawn, as the game does with "skirmora.startup" on,
// and with --passes its paint passes each second through the toolkit's log,
// as the game does with "skirmora.passes" on.
#include "ProbeStamps.h"
#include "game/rules/FrameRecord.h"
#include "game/rules/GameState.h"
#include "game/rules/Layout.h"
#include "game/rules/PaintPass.h"
#include "game/rules/Rules.h"
#include "resources/ResourceFiles.h"
#include "settings/Preferences.h"
#include "texts/TextModule.h"
#include "windows/MainMenuBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImageReader>
#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cstdio>
#include <cstring>

namespace {
constexpr int TickMs = 50;

QString resourcePath(const QString &name) {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/") + name;
}

class FloorCanvas : public QWidget {
public:
  FloorCanvas(QWidget *parent, bool countPasses) : QWidget(parent), countPasses_(countPasses) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &FloorCanvas::tick);
    timer->start(TickMs);
  }

protected:
  void resizeEvent(QResizeEvent *) override {
    state_.Ratio = Layout::ratioFor(screen()->availableGeometry().width());
    state_.Fusee = sprite(ResourceFile::Rocket, state_.Ratio, rocket_);
    state_.Bombardier = sprite(ResourceFile::Bomber, state_.Ratio, bomber_);
    // The game draws the bomb at half the size its rules give it.
    state_.Bombe =
        Layout::scaled(sprite(ResourceFile::Bomb, state_.Ratio / 2, bomb_).file, state_.Ratio);
    Layout::resetPositions(state_, width(), height());
    shown_.fill(QRect());
  }

  void paintEvent(QPaintEvent *event) override {
    if (!stamped_) {
      stamped_ = true;
      stampFirstFrame(this);
    }
    const qreal dpr = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * dpr).toSize();
    if (landscape_.size() != device) {
      // The visible part of the landscape, its bottom rows left out.
      QImageReader reader(resourcePath(ResourceFile::Landscape));
      const QSize whole = reader.size();
      reader.setClipRect(QRect(0, 0, whole.width(), whole.height() - Layout::LandscapeHiddenRows));
      landscape_ = reader.read().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      landscape_.setDevicePixelRatio(dpr);
    }
    QPainter p(this);
    for (const QRect &r : event->region())
      p.drawImage(QRectF(r), landscape_,
                  QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    const std::array<const QPixmap *, 3> pictures{&rocket_, &bomb_, &bomber_};
    for (std::size_t i = 0; i < shown_.size(); ++i)
      if (event->region().intersects(shown_[i]))
        p.drawPixmap(shown_[i].topLeft(), *pictures[i]);
    if (countPasses_)
      countPass();
  }

private:
  enum { Rocket, Bomb, Bomber };

  struct Sizes {
    SpriteSize file, drawn;
    operator SpriteSize() const { return drawn; }
  };
  // The picture smoothly scaled by the ratio; its size in its file and in
  // logical pixels, as the rules count them.
  Sizes sprite(const QString &file, double ratio, QPixmap &into) const {
    const QImage picture(resourcePath(file));
    const SpriteSize fileSize{picture.width(), picture.height()};
    const SpriteSize size = Layout::scaled(fileSize, ratio);
    const qreal dpr = devicePixelRatioF();
    into = QPixmap::fromImage(picture.scaled(QSize(size.w, size.h) * dpr, Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation));
    into.setDevicePixelRatio(dpr);
    return {fileSize, size};
  }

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
        next[Rocket] = centred(d, rocket_);
      else if (d.kind == Drawn::Bomb)
        next[Bomb] = centred(d, bomb_);
      else if (d.kind == Drawn::Bomber)
        next[Bomber] = centred(d, bomber_);
    }
    QRegion changed;
    for (std::size_t i = 0; i < next.size(); ++i)
      if (next[i] != shown_[i])
        changed += next[i].united(shown_[i]);
    shown_ = next;
    if (!changed.isEmpty())
      update(changed);
  }

  static QRect centred(const Drawn &d, const QPixmap &picture) {
    const QSize size = picture.deviceIndependentSize().toSize();
    return {d.x - size.width() / 2, d.y - size.height() / 2, size.width(), size.height()};
  }

  void countPass() {
    if (!passClock_.isValid())
      passClock_.start();
    ++passes_;
    if (passClock_.elapsed() >= 1000) {
      qInfo("%d passes in %lld ms", passes_, static_cast<long long>(passClock_.elapsed()));
      passes_ = 0;
      passClock_.restart();
    }
  }

  bool countPasses_;
  GameState state_;
  QImage landscape_;
  QPixmap rocket_, bomb_, bomber_;
  std::array<QRect, 3> shown_{};
  Rules::RandomInt random_ = [](int lo, int hi) {
    return static_cast<int>(QRandomGenerator::global()->bounded(lo, hi + 1));
  };
  bool stamped_ = false;
  QElapsedTimer passClock_;
  int passes_ = 0;
};

} // namespace

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("probe"));
  Preferences preferences;
  TextModule texts(preferences);
  window.setMenuBar(new MainMenuBar(texts));
  auto *content = new QWidget();
  content->setAutoFillBackground(true);
  window.setCentralWidget(content);
  const bool countPasses = argc > 1 && std::strcmp(argv[1], "--passes") == 0;
  auto *canvas = new FloorCanvas(content, countPasses);
  // The canvas keeps the game's frame around it.
  auto *frame = new QGridLayout(content);
  frame->setContentsMargins(Layout::Margin, Layout::Margin, Layout::Margin, Layout::Margin);
  frame->addWidget(canvas);
  Exposed exposed;
  window.winId();
  window.windowHandle()->installEventFilter(&exposed);
  // At the size it is maximised to from the start, so that its first frame
  // is drawn once, at its final size, as the game's is.
  window.setGeometry(window.screen()->availableGeometry());
  window.showMaximized();
  return QApplication::exec();
}
