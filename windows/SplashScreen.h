#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <functional>

class Clock;
class ClockTimer;
class ScreenInfo;
class QLabel;

namespace SplashLayout {
constexpr int Width = 500;
constexpr int Height = 162;
constexpr int TimeoutMs = 2000;
constexpr int GreetingPixelSize = 20;
} // namespace SplashLayout

// The borderless greeting shown at start-up: the icon, the welcome text with
// the program's title, and the hint to click, over a photograph. It goes away
// by itself after two seconds or at the first click, and is never shown
// again.
class SplashScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr bool VisibleAtCreation = false;

  struct Hooks {
    // Makes the main window visible once the greeting is gone.
    std::function<void()> showMainWindow;
  };

  // The window is centred in the main screen's area that `screen` gives;
  // the two seconds run on `clock`.
  SplashScreen(const QPixmap &icon, const ScreenInfo &screen, Clock &clock, Hooks hooks,
               QWidget *parent = nullptr);

  void Event_Open();
  // A click anywhere in the window; never marks the click as handled.
  bool Event_MouseDown(int x, int y);
  void TimerSplash_Action();
  // Stops the clock, hides the greeting (the window stays, hidden) and
  // brings the main window.
  void CacheSplashScreen();

  // The welcome text and the hint, in white.
  void setTexts(const QString &greeting, const QString &hint);
  // Shows the greeting above the main window (on top of it for the window
  // manager or compositor) and starts the clock.
  void showAbove(QWidget &mainWindow);

  QLabel &ImageWell1() const { return *ImageWell1_; }
  QLabel &STSplash() const { return *STSplash_; }
  QLabel &STInfos() const { return *STInfos_; }
  ClockTimer &TimerSplash() const { return *TimerSplash_; }

protected:
  void mousePressEvent(QMouseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  const ScreenInfo &screen_;
  Hooks hooks_;
  QLabel *ImageWell1_ = nullptr;
  QLabel *STSplash_ = nullptr;
  QLabel *STInfos_ = nullptr;
  ClockTimer *TimerSplash_ = nullptr;
};
