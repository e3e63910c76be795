#pragma once

#include "game/GameKeys.h"
#include "game/PainterDrawing.h"
#include "game/rules/FrameRecord.h"
#include "game/rules/GameState.h"
#include "game/rules/Rules.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Backdrop;
class Preferences;
class TextModule;
class QAction;
class Canvas;
class QTreeWidget;
class QTimer;
class Resources;
class ScreenInfo;
class Sound;
class WindowSight;

namespace MWLayout {
constexpr int DesignWidth = 650;
constexpr int DesignHeight = 473;
constexpr int MinSize = 64;
constexpr int MaxSize = 32000;
constexpr int TickMs = 50;
} // namespace MWLayout

// A colour drawn from a generator seeded with the given value: red, then
// green, then blue, each 0 to 255.
QColor RandomColor(quint32 seed);

// Scales a picture by `ratio` keeping its transparency, prepared for a screen
// of the given device pixel ratio: floor(size x ratio x device pixel ratio)
// real pixels, the device pixel ratio set on the result. On an unscaled
// screen that is floor(size x ratio), the size the rules count with.
QPixmap scaledSprite(const QPixmap &picture, double ratio, qreal devicePixelRatio = 1.0);

// The main window and the whole playing field: a canvas inside a 20-pixel
// frame of a random colour, re-laid out at every size change.
class MW : public QMainWindow {
  Q_OBJECT
public:
  static constexpr bool VisibleAtCreation = true;

  struct Hooks {
    // The user closes the window: true when the window may close.
    std::function<bool()> close;
    // The source of each new crossing's wave phase; without it, the
    // system's random numbers.
    Rules::RandomInt random;
  };

  // The game keys are those of the preferences at each press; the game area
  // is described to screen readers in the language of the texts, with those
  // keys. Without a sound, explosions are silent. `sight` says when the
  // window system has the window covered whole.
  MW(Resources &resources, ScreenInfo &screen, WindowSight &sight, const Preferences &preferences,
     const TextModule &texts, Sound *sound = nullptr, Hooks hooks = {}, QWidget *parent = nullptr);
  ~MW() override;

  void Event_Open();
  void DoResize();

  // Content-area bounds (below the menu bar), the way the start-up places
  // the window. Where the screen does not let the program place its windows,
  // setting them maximises the window instead.
  int contentTop() const;
  int contentLeft() const;
  int contentWidth() const;
  int contentHeight() const;
  void setContentBounds(int top, int left, int width, int height);
  // Pixels between the top of the window's title bar and its content area:
  // the title bar the window manager draws plus the menu bar.
  int barAboveContent() const;

  // Ticks and keys repaint only what changes (the default), or the whole
  // canvas. The player sees the same frames either way.
  void setRegionRepaint(bool on) { regionRepaint_ = on; }
  bool regionRepaint() const { return regionRepaint_; }

  // The game clocks and keys. The clocks stop while nobody can see the
  // window (minimised, no longer exposed once it has been, or covered whole
  // by other windows) and go on from the same game state when it shows again.
  void Timer1_Action();
  void TimerB_Action();
  // Always false: the key is never marked as handled.
  bool Event_KeyDown(const QString &key);
  // The paint pass of the canvas.
  void Cnvs_Paint(QPainter &g, const QRegion &region);
  void MakeExplosion(int x, int y, QPainter &g) const;

  double Ratio() const { return state_.Ratio; }
  const QPixmap &Fusee() const { return pictures_.rocket; }
  const QPixmap &Bombardier() const { return pictures_.bomber; }
  const QPixmap &Bombe() const { return Bombe_; }
  // The landscape at the canvas's size in device pixels, prepared at its
  // first use after a layout: a window resized many times between two frames
  // scales the landscape once.
  const QImage &BckPict() const;
  Backdrop &backdrop() const { return *backdrop_; }
  QSize canvasDevicePixels() const;
  // The explosion picture, read at its first use.
  const QPixmap &Explo();
  const QPixmap &PixBomb() const { return pictures_.bomb; }
  Canvas &Cnvs() const { return *Cnvs_; }
  // Storage only, never shown: made at its first reference, since the first
  // item view costs the start-up more than the rest of the window.
  QTreeWidget &LBRecents();
  QTimer &Timer1() const { return *Timer1_; }
  QTimer &TimerB() const { return *TimerB_; }
  QColor frameColour() const;

  GameState &state() { return state_; }
  const GameState &state() const { return state_; }

  void toggleFullScreen();
  // Asked from the command line: full screen, staying so when already there.
  void enterFullScreen();
  // Escape while in full screen: back to the window it was.
  void leaveFullScreen();

signals:
  // The window manager has framed the window: its title bar height is known
  // from now on.
  void frameKnown();

protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void SetFullScreenCapable();
  void checkFrame();
  void requestRepaint();
  void countPass();
  void playExplosionSound();
  void followVisibility();
  void loadExplosion();
  // The game area's name and key description, for screen readers, in the
  // language and with the keys in force.
  void describeGame();

  Resources &resources_;
  ScreenInfo &screen_;
  WindowSight &sight_;
  const Preferences &preferences_;
  const TextModule &texts_;
  GameState state_;
  QWidget *content_ = nullptr;
  QTreeWidget *LBRecents_ = nullptr;
  Canvas *Cnvs_ = nullptr;
  QAction *leaveFullScreen_ = nullptr;
  QTimer *Timer1_ = nullptr;
  QTimer *TimerB_ = nullptr;
  // The clocks stopped because the window is out of sight; only these start
  // again, so that a clock stopped on purpose stays stopped.
  std::vector<QTimer *> pausedClocks_;
  bool everSeen_ = false;
  QPixmap Bombe_;
  std::unique_ptr<Backdrop> backdrop_;
  ScenePictures pictures_;
  bool explosionLoaded_ = false;
  Sound *sound_;
  Hooks hooks_;
  // What the canvas shows: the frame of the last pass.
  Frame onScreen_;
  // What the last repaint request foresaw for the coming pass, until it runs.
  std::optional<Frame> foreseen_;
  bool regionRepaint_ = true;
  bool repaintAllNext_ = false;
  QElapsedTimer passClock_;
  int passes_ = 0;
  bool frameReported_ = false;
};
