#include "game/MW.h"

#include "game/Backdrop.h"
#include "game/Canvas.h"
#include "game/GameAreaText.h"
#include "game/RepaintRegion.h"
#include "game/VisiblePart.h"
#include "game/rules/Layout.h"
#include "game/rules/PaintPass.h"
#include "platform/Resources.h"
#include "platform/ScreenInfo.h"
#include "platform/Sound.h"
#include "platform/WindowSight.h"
#include "resources/ResourceFiles.h"
#include "settings/Preferences.h"
#include "texts/TextModule.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLayout>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cmath>

QColor RandomColor(quint32 seed) {
  QRandomGenerator gen(seed);
  const int r = gen.bounded(256);
  const int g = gen.bounded(256);
  const int b = gen.bounded(256);
  return QColor(r, g, b);
}

QPixmap scaledSprite(const QPixmap &picture, double ratio, qreal devicePixelRatio) {
  // Device pixels straight from the file's: the size is not rounded to whole
  // logical pixels first, so that on a screen scaled by 2 a picture at half
  // size keeps every pixel of its file.
  const auto devicePixels = [&](int filePixels) {
    return static_cast<int>(std::floor(filePixels * ratio * devicePixelRatio + 1e-9));
  };
  const QSize size(devicePixels(picture.width()), devicePixels(picture.height()));
  if (!picture.isNull() && size == picture.size()) {
    QPixmap same = picture;
    same.setDevicePixelRatio(devicePixelRatio);
    return same;
  }
  QPixmap out(size.expandedTo(QSize(1, 1)));
  out.setDevicePixelRatio(devicePixelRatio);
  out.fill(Qt::transparent);
  if (size.isEmpty() || picture.isNull())
    return out;
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(QRectF(QPointF(0, 0), out.deviceIndependentSize()), picture, QRectF(picture.rect()));
  return out;
}

// Passes per second, reported when QT_LOGGING_RULES enables it, so that a
// measurement of the game's cost can also tell how many frames it drew.
Q_LOGGING_CATEGORY(lcPasses, "skirmora.passes", QtWarningMsg)

namespace {
// Resizes of the content area drive the layout, whatever caused them.
class ResizeWatcher : public QObject {
public:
  ResizeWatcher(QObject *parent, std::function<void()> onResize)
      : QObject(parent), onResize_(std::move(onResize)) {}
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Resize)
      onResize_();
    return false;
  }

private:
  std::function<void()> onResize_;
};
} // namespace

MW::MW(Resources &resources, ScreenInfo &screen, WindowSight &sight, const Preferences &preferences,
       const TextModule &texts, Sound *sound, Hooks hooks, QWidget *parent)
    : QMainWindow(parent), resources_(resources), screen_(screen), sight_(sight),
      preferences_(preferences), texts_(texts), backdrop_(std::make_unique<Backdrop>(resources)),
      sound_(sound), hooks_(std::move(hooks)) {
  setWindowTitle(QStringLiteral("MyScreen"));
  resize(MWLayout::DesignWidth, MWLayout::DesignHeight);
  setMinimumSize(MWLayout::MinSize, MWLayout::MinSize);
  setMaximumSize(MWLayout::MaxSize, MWLayout::MaxSize);

  content_ = new QWidget(this);
  content_->setAutoFillBackground(true);
  setCentralWidget(content_);
  QPalette pal = content_->palette();
  pal.setColor(QPalette::Window, QColor(88, 48, 0));
  content_->setPalette(pal);

  Cnvs_ =
      new Canvas(content_, {[this]() -> const QImage & { return BckPict(); },
                            [this](QPainter &g, const QRegion &region) { Cnvs_Paint(g, region); }});
  Cnvs_->setObjectName(QStringLiteral("Cnvs"));
  Cnvs_->setGeometry(344, 132, 100, 100);
  connect(&texts_, &TextModule::changed, this, &MW::describeGame);
  connect(&preferences_, &Preferences::changed, this, [this](const Settings &before) {
    const Settings &now = preferences_.value();
    if (now.RightBottomKey != before.RightBottomKey || now.LeftBottomKey != before.LeftBottomKey)
      describeGame();
  });
  if (texts_.passed())
    describeGame();

  if (!hooks_.random)
    hooks_.random = [](int lo, int hi) {
      return static_cast<int>(QRandomGenerator::global()->bounded(lo, hi + 1));
    };

  Timer1_ = new QTimer(this);
  TimerB_ = new QTimer(this);
  connect(Timer1_, &QTimer::timeout, this, &MW::Timer1_Action);
  connect(TimerB_, &QTimer::timeout, this, &MW::TimerB_Action);
  for (QTimer *t : {Timer1_, TimerB_}) {
    t->setInterval(MWLayout::TickMs);
    t->setTimerType(Qt::PreciseTimer);
    t->start();
  }

  // The game keys work whatever child of the window has the focus: every key
  // press is seen before its receiver gets it.
  qApp->installEventFilter(this);

  content_->installEventFilter(new ResizeWatcher(this, [this] { DoResize(); }));
  connect(&sight_, &WindowSight::changed, this, [this](QWindow *window) {
    if (window && window == windowHandle())
      followVisibility();
  });
}

MW::~MW() = default;

QTreeWidget &MW::LBRecents() {
  if (!LBRecents_) {
    LBRecents_ = new QTreeWidget(content_);
    LBRecents_->hide();
    LBRecents_->setGeometry(60, 113, 240, 307);
    LBRecents_->setColumnCount(2);
    LBRecents_->setHeaderHidden(true);
    LBRecents_->setRootIsDecorated(false);
    LBRecents_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Where it was laid out: under the canvas.
    LBRecents_->stackUnder(Cnvs_);
  }
  return *LBRecents_;
}

QColor MW::frameColour() const {
  return content_->palette().color(QPalette::Window);
}

void MW::Event_Open() {
  QPalette pal = content_->palette();
  pal.setColor(QPalette::Window,
               RandomColor(static_cast<quint32>(QDateTime::currentSecsSinceEpoch())));
  content_->setPalette(pal);

  SetFullScreenCapable();

  state_.Ratio = Layout::ratioFor(screen_.availableGeometry().width());
  // The rules count in logical pixels; the pictures are prepared at the
  // screen's device pixels, so that they stay sharp on a scaled screen.
  const qreal dpr = devicePixelRatioF();
  const auto scale = [this, dpr](const QString &file, QPixmap &into, SpriteSize &size) {
    const QPixmap &picture = resources_.picture(file);
    size = Layout::scaled({picture.width(), picture.height()}, state_.Ratio);
    into = scaledSprite(picture, state_.Ratio, dpr);
  };
  scale(ResourceFile::Rocket, pictures_.rocket, state_.Fusee);
  scale(ResourceFile::Bomber, pictures_.bomber, state_.Bombardier);
  scale(ResourceFile::Bomb, Bombe_, state_.Bombe);

  // The bomb is drawn at half its scaled size; scaled once, from the file.
  pictures_.bomb = scaledSprite(resources_.picture(ResourceFile::Bomb), state_.Ratio / 2, dpr);
  pictures_.rocketShows = visiblePart(pictures_.rocket);
  pictures_.bomberShows = visiblePart(pictures_.bomber);
  pictures_.bombShows = visiblePart(pictures_.bomb);
}

void MW::SetFullScreenCapable() {
  // The desktop's own full-screen mode, entered and left with its standard
  // shortcut.
  auto *fullScreen = new QAction(this);
  // Without a desktop environment's theme the platform names no shortcut;
  // F11 is what Linux desktops use.
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::FullScreen);
  if (keys.isEmpty())
    keys << QKeySequence(Qt::Key_F11);
  fullScreen->setShortcuts(keys);
  fullScreen->setShortcutContext(Qt::WindowShortcut);
  connect(fullScreen, &QAction::triggered, this, &MW::toggleFullScreen);
  addAction(fullScreen);

  // Escape leaves full screen, as on every desktop; enabled only there, so
  // that otherwise the key goes where it would have gone.
  leaveFullScreen_ = new QAction(this);
  leaveFullScreen_->setShortcut(QKeySequence(Qt::Key_Escape));
  leaveFullScreen_->setShortcutContext(Qt::WindowShortcut);
  leaveFullScreen_->setEnabled(false);
  connect(leaveFullScreen_, &QAction::triggered, this, &MW::leaveFullScreen);
  addAction(leaveFullScreen_);
}

void MW::enterFullScreen() {
  setWindowState(windowState() | Qt::WindowFullScreen);
}

void MW::leaveFullScreen() {
  if (windowState() & Qt::WindowFullScreen)
    toggleFullScreen();
}

void MW::toggleFullScreen() {
  // Only the full-screen flag changes: a maximised window (the way it fills
  // the output where it cannot place itself) comes back maximised.
  setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void MW::DoResize() {
  const int W = content_->width() - 2 * Layout::Margin;
  const int H = content_->height() - 2 * Layout::Margin;
  Cnvs_->setGeometry(Layout::Margin, Layout::Margin, W, H);
  if (W <= 0 || H <= 0) {
    backdrop_->clear();
    Layout::resetPositions(state_, qMax(W, 0), qMax(H, 0));
    return;
  }

  Layout::resetPositions(state_, W, H);
  Cnvs_->update();
}

QSize MW::canvasDevicePixels() const {
  // At the screen's device pixels: one landscape pixel per screen pixel.
  const qreal dpr = devicePixelRatioF();
  return QSize(qRound(Cnvs_->width() * dpr), qRound(Cnvs_->height() * dpr));
}

const QImage &MW::BckPict() const {
  return backdrop_->at(canvasDevicePixels(), devicePixelRatioF());
}

void MW::Timer1_Action() {
  Rules::rocketTick(state_);
  requestRepaint();
}

void MW::TimerB_Action() {
  Rules::bomberTick(state_, hooks_.random);
  requestRepaint();
}

bool MW::Event_KeyDown(const QString &key) {
  const GameKeys keys = GameKeys::of(preferences_.value());
  const Rules::KeyHit hit{keyMatches(key, keys.bomb), keyMatches(key, keys.rocket)};
  // Every explosion follows a launch or a drop: the first game key loads the
  // sound while the rocket or the bomb is on its way, and a player who never
  // plays never pays for it.
  if (sound_ && (hit.bombKey || hit.rocketKey))
    sound_->prepare();
  if (Rules::keyDown(state_, hit))
    requestRepaint();
  return false;
}

void MW::describeGame() {
  const Settings &now = preferences_.value();
  describeGameArea(*Cnvs_, texts_.Langage(), now.RightBottomKey, now.LeftBottomKey);
}

void MW::requestRepaint() {
  if (!regionRepaint_ || repaintAllNext_ || state_.W <= 0 || state_.H <= 0) {
    repaintAllNext_ = false;
    foreseen_.reset();
    Cnvs_->update();
    return;
  }
  // What the coming pass will draw, explosions included, against what the
  // last one drew: only there can a pixel change.
  Frame next = nextFrame(state_);
  const auto flash = [](const Drawn &d) { return d.kind == Drawn::Explosion; };
  const bool flashes = std::any_of(next.begin(), next.end(), flash);
  if (!explosionLoaded_ && flashes)
    loadExplosion();
  // The frame on screen again, with no flash to erase: the clock of a
  // rocket on its pad, most ticks.
  if (!(next == onScreen_ && !flashes)) {
    // Where the canvas lies on the screen, from the window's own geometry:
    // mapToGlobal() goes through the platform window at several times the
    // cost, at every tick.
    const int screenX = geometry().x() + Cnvs_->mapTo(this, QPoint(0, 0)).x();
    const QRegion changed = changedRegionForDisplay(onScreen_, next, pictures_, screenX);
    if (!changed.isEmpty())
      Cnvs_->update(changed);
  }
  foreseen_ = std::move(next);
}

void MW::Cnvs_Paint(QPainter &g, const QRegion &region) {
  if (state_.W <= 0 || state_.H <= 0) {
    onScreen_.clear();
    foreseen_.reset();
    return;
  }
  PainterDrawing painter(g, pictures_, [this, &g](int x, int y) {
    loadExplosion();
    MakeExplosion(x, y, g);
    playExplosionSound();
  });
  FrameRecorder drawing(&painter);
  paintPass(state_, drawing);

  // Outside the painted region the canvas still shows the frame before. A
  // pass the toolkit asked for on its own (an expose) may have changed
  // pixels there; the next tick then repaints everything. A pass that draws
  // what the last request foresaw needs no such look: the region requested
  // then covers every change, and the toolkit paints all it was asked for in
  // this pass or in one still to come.
  if (!(foreseen_ && drawing.frame == *foreseen_)) {
    const QRegion needed = changedRegion(onScreen_, drawing.frame, pictures_) & Cnvs_->rect();
    if (!(needed - region).isEmpty())
      repaintAllNext_ = true;
  }
  foreseen_.reset();
  onScreen_ = std::move(drawing.frame);

  if (lcPasses().isDebugEnabled())
    countPass();
}

const QPixmap &MW::Explo() {
  loadExplosion();
  return pictures_.explosion;
}

void MW::loadExplosion() {
  // Most of a session, and its start, go by without an explosion: the
  // picture is read when the first one is about to be drawn, once.
  if (explosionLoaded_)
    return;
  explosionLoaded_ = true;
  pictures_.explosion = resources_.picture(ResourceFile::Explosion);
  pictures_.explosionShows = visiblePart(pictures_.explosion);
}

void MW::MakeExplosion(int x, int y, QPainter &g) const {
  PainterDrawing::drawCentred(g, pictures_.explosion, x, y);
}

void MW::playExplosionSound() {
  if (sound_)
    sound_->play(resources_.path(ResourceFile::ExplosionSound));
}

void MW::countPass() {
  if (!passClock_.isValid())
    passClock_.start();
  ++passes_;
  if (passClock_.elapsed() >= 1000) {
    qCDebug(lcPasses, "%d passes in %lld ms", passes_,
            static_cast<long long>(passClock_.elapsed()));
    passes_ = 0;
    passClock_.restart();
  }
}

int MW::contentTop() const {
  return geometry().top() + content_->y();
}
int MW::contentLeft() const {
  return geometry().left() + content_->x();
}
int MW::contentWidth() const {
  return content_->width();
}
int MW::contentHeight() const {
  return content_->height();
}

int MW::barAboveContent() const {
  const int menuHeight = menuBar() && menuBar()->isVisible() ? menuBar()->height() : 0;
  const int titleHeight = geometry().top() - frameGeometry().top();
  return titleHeight + menuHeight;
}

void MW::setContentBounds(int top, int left, int width, int height) {
  // Where the compositor places windows and knows its own panels, the window
  // asks to be maximised instead and lays out its canvas in what it is given.
  if (!screen_.placesWindows()) {
    if (!(windowState() & Qt::WindowFullScreen))
      setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  // The window manager keeps the place a window had before it went full
  // screen, and gives it back when it leaves; moving it meanwhile would undo
  // the full screen.
  if ((windowState() & Qt::WindowFullScreen) && isVisible())
    return;
  if (layout())
    layout()->activate();
  const int above = content_->y();
  setGeometry(left, top - above, width, height + above);
}

bool MW::event(QEvent *event) {
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::Show && !frameReported_) {
    // The window manager tells the frame's size some time after mapping,
    // without any event to the window: look a few times.
    for (const int ms : {50, 250, 1000, 2500})
      QTimer::singleShot(ms, this, [this] { checkFrame(); });
  }
  if (event->type() == QEvent::Move)
    checkFrame();
  // Mapped anew, the window is followed anew by the window system's
  // visibility.
  if (event->type() == QEvent::Show && windowHandle())
    sight_.follow(*windowHandle());
  if (event->type() == QEvent::Hide || event->type() == QEvent::Show)
    followVisibility();
  return handled;
}

void MW::checkFrame() {
  if (!frameReported_ && frameGeometry().top() < geometry().top()) {
    frameReported_ = true;
    emit frameKnown();
  }
}

bool MW::eventFilter(QObject *watched, QEvent *event) {
  // Exposure is told to the window's handle, not to the widget. A window
  // manager frames a window before it shows it: placed by its frame at that
  // first exposure, the window draws its first frame at its final size, and
  // draws it once.
  if (event->type() == QEvent::Expose && watched == windowHandle()) {
    checkFrame();
    followVisibility();
    // Exposed, the window has the size its next frame is drawn at; the
    // landscape for it is made on a thread while the rest of the window is
    // drawn first.
    if (windowHandle()->isExposed() && state_.W > 0 && state_.H > 0)
      backdrop_->prepare(canvasDevicePixels());
  }
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    // Only the first receiver of the press counts: the same event travels on
    // to the parents when a child leaves it unhandled.
    QWidget *focus = focusWidget() ? focusWidget() : this;
    if (watched == focus && static_cast<QWidget *>(watched)->window() == this)
      Event_KeyDown(static_cast<QKeyEvent *>(event)->text());
  }
  return QMainWindow::eventFilter(watched, event);
}

void MW::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  // Restoring from minimised or maximised lays the canvas out again even when
  // the size did not change.
  if (event->type() == QEvent::WindowStateChange) {
    if (leaveFullScreen_)
      leaveFullScreen_->setEnabled(windowState() & Qt::WindowFullScreen);
    followVisibility();
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    if (change->oldState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
      DoResize();
  }
}

void MW::followVisibility() {
  // A frame nobody can see costs the clocks, the paint pass and the display
  // server's copy for nothing. Until the window has been seen once the
  // clocks run from creation, as the start-up expects.
  const QWindow *window = windowHandle();
  // Covered whole by other windows without a compositor, the window keeps
  // its exposure: only the window system's visibility says it is hidden.
  const bool seen =
      isVisible() && !isMinimized() && window && window->isExposed() && !sight_.covered(*window);
  if (seen) {
    everSeen_ = true;
    for (QTimer *t : pausedClocks_)
      t->start();
    pausedClocks_.clear();
    return;
  }
  if (!everSeen_ || !pausedClocks_.empty())
    return;
  for (QTimer *t : {Timer1_, TimerB_}) {
    if (t->isActive()) {
      t->stop();
      pausedClocks_.push_back(t);
    }
  }
}

void MW::closeEvent(QCloseEvent *event) {
  if (hooks_.close && hooks_.close()) {
    event->ignore();
    return;
  }
  event->accept();
}
