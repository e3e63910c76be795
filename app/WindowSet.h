#pragma once

#include "app/WindowInstance.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class AboutDlg;
class Desktop;
class MainMenuBar;
class MW;
class NetworkAddress;
class Preferences;
class PrefsDlg;
class Resources;
class SplashScreen;
class TextModule;
class Winfos;

// The program's single windows and the menu bar they share. Each window is
// made on its first use and made anew after it was closed; the set places the
// main window over the screen and keeps the height of the bar above it.
class WindowSet {
public:
  struct Hooks {
    // The user closes the main window: true when it may close.
    std::function<bool()> close{};
    // Opens a web or mailto address, or tells the user it could not.
    std::function<void(const QUrl &)> openAddress{};
  };

  // `longVersion`: "a.b.c (Build n)" of the running program.
  // `network`: the address the About box shows.
  WindowSet(Desktop &desktop, Resources &resources, Preferences &preferences,
            const TextModule &texts, const NetworkAddress &network, QString longVersion,
            Hooks hooks);
  ~WindowSet();
  WindowSet(const WindowSet &) = delete;
  WindowSet &operator=(const WindowSet &) = delete;

  MW &mw();
  MW *existingMW() const;
  Winfos &winfos();
  PrefsDlg &prefsDlg();
  SplashScreen &splash();
  AboutDlg &aboutDlg();
  MainMenuBar &menuBar();

  // Places the main window's content area over the first screen's available
  // area, below the window's bar.
  void placeMainWindow();
  // The height above the main window's content at its last placement: the
  // title bar the window manager draws and the menu bar.
  int windowBarHeight() const { return windowBarHeight_; }
  // The main window goes full screen: at once when it is up, from its first
  // showing otherwise.
  void askFullScreen();
  // Raises the main window, and the modal window over it when one is up.
  void bringForward();

private:
  MW *makeMW();
  PrefsDlg *makePrefsDlg();
  SplashScreen *makeSplash();
  AboutDlg *makeAboutDlg();

  Desktop &desktop_;
  Resources &resources_;
  Preferences &preferences_;
  const TextModule &texts_;
  const NetworkAddress &network_;
  const QString longVersion_;
  Hooks hooks_;
  int windowBarHeight_ = 20;
  bool fullScreenAsked_ = false;
  QPointer<MainMenuBar> menuBar_;
  WindowInstance<MW> mw_;
  WindowInstance<Winfos> winfos_;
  WindowInstance<PrefsDlg> prefsDlg_;
  WindowInstance<SplashScreen> splash_;
  WindowInstance<AboutDlg> aboutDlg_;
};
