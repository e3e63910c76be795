#include "windows/SplashScreen.h"

#include "platform/Clock.h"
#include "platform/ScreenInfo.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {
QLabel *label(QWidget *parent, const char *name, const QRect &bounds) {
  auto *l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(bounds);
  l->setTextFormat(Qt::PlainText);
  // A click on a label is a click in the window.
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

void paintWhite(QLabel &l) {
  QPalette pal = l.palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  l.setPalette(pal);
  // White letters stay readable over the bright parts of the photograph.
  if (!l.graphicsEffect()) {
    auto *shadow = new QGraphicsDropShadowEffect(&l);
    shadow->setColor(QColor(0, 0, 0, 200));
    shadow->setBlurRadius(4);
    shadow->setOffset(1, 1);
    l.setGraphicsEffect(shadow);
  }
}
} // namespace

SplashScreen::SplashScreen(const QPixmap &icon, const ScreenInfo &screen, Clock &clock, Hooks hooks,
                           QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      screen_(screen), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("SplashScreen"));
  setFixedSize(SplashLayout::Width, SplashLayout::Height);
  // The keys stay with the window that has them (the information window).
  setAttribute(Qt::WA_ShowWithoutActivating);

  ImageWell1_ = label(this, "ImageWell1", {20, 14, 128, 128});
  ImageWell1_->setPixmap(icon);
  ImageWell1_->setScaledContents(true);

  STSplash_ = label(this, "STSplash", {160, 14, 320, 126});
  QFont arial(QStringLiteral("Arial"));
  arial.setPixelSize(SplashLayout::GreetingPixelSize);
  arial.setBold(true);
  arial.setItalic(true);
  STSplash_->setFont(arial);
  STSplash_->setAlignment(Qt::AlignCenter);
  STSplash_->setWordWrap(true);

  STInfos_ = label(this, "STInfos", {160, 120, 320, 20});
  STInfos_->setAlignment(Qt::AlignCenter);

  TimerSplash_ = clock.timer(this);
  TimerSplash_->setObjectName(QStringLiteral("TimerSplash"));
  TimerSplash_->setInterval(SplashLayout::TimeoutMs);
  TimerSplash_->setSingleShot(true);
  connect(TimerSplash_, &ClockTimer::timeout, this, &SplashScreen::TimerSplash_Action);
}

void SplashScreen::Event_Open() {
  const QRect area = screen_.availableGeometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

bool SplashScreen::Event_MouseDown(int, int) {
  CacheSplashScreen();
  return false;
}

void SplashScreen::TimerSplash_Action() {
  CacheSplashScreen();
}

void SplashScreen::CacheSplashScreen() {
  qApp->removeEventFilter(this);
  TimerSplash_->stop();
  hide();
  if (hooks_.showMainWindow)
    hooks_.showMainWindow();
}

void SplashScreen::setTexts(const QString &greeting, const QString &hint) {
  paintWhite(*STSplash_);
  STSplash_->setText(greeting);
  STInfos_->setText(hint);
  paintWhite(*STInfos_);
}

void SplashScreen::showAbove(QWidget &mainWindow) {
  // A window that belongs to the main window is kept above it on X11 and
  // on Wayland, where a client cannot ask to stay on top.
  if (QWindow *main = mainWindow.window()->windowHandle()) {
    if (!screen_.placesWindows()) {
      // Where the compositor places every window of its own will (a desktop
      // shell may pick any spot of the output), the one surface placed where
      // its program asks is a popup, relative to its parent: the greeting
      // becomes one, over the middle of the main window that fills the
      // output. A popup without a grab takes no keys, as the greeting should.
      setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
      const QWidget &top = *mainWindow.window();
      move(top.geometry().center() - rect().center());
    }
    winId();
    windowHandle()->setTransientParent(main);
  }
  show();
  TimerSplash_->start();
  // Modal windows that come while the greeting is up are watched for.
  qApp->installEventFilter(this);
}

void SplashScreen::mousePressEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  Event_MouseDown(at.x(), at.y());
}

bool SplashScreen::eventFilter(QObject *watched, QEvent *event) {
  // A modal window (the information window, a message box of the start-up)
  // blocks the clicks of every window that is not its own: the greeting
  // becomes the modal window's own, above it, so that a click still ends it.
  // The show event comes before the window turns modal, so the greeting is
  // never blocked.
  if (event->type() != QEvent::Show || watched == this || !watched->isWidgetType() || !isVisible())
    return false;
  auto *shown = static_cast<QWidget *>(watched);
  if (!shown->isWindow() || !shown->isModal() || !shown->windowHandle() || !windowHandle())
    return false;
  if (windowType() != Qt::ToolTip) {
    windowHandle()->setTransientParent(shown->windowHandle());
    return false;
  }
  // A popup belongs to its parent from its creation: the greeting is made
  // again over the modal window, once that one is on screen, in the middle
  // of it as it was in the middle of the main window.
  const QPointer<QWidget> modal(shown);
  QTimer::singleShot(0, this, [this, modal] {
    if (!modal || !modal->isVisible() || !isVisible())
      return;
    hide();
    windowHandle()->setTransientParent(modal->windowHandle());
    move(modal->geometry().center() - rect().center());
    show();
  });
  return false;
}
