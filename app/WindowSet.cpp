/*
 * Makes each of the program's windows on demand through WindowInstance holders, each given a
 * factory that wires it to the shared desktop services, resources, preferences and texts. The main
 * window also gets a callback that runs before it shows: it places the window and applies a
 * full-screen request made earlier. The window is placed again whenever it emits frameKnown. One
 * menu bar is made and set on the main window. The destructor deletes whichever windows exist.
 */
#include "app/WindowSet.h"

#include "app/Placement.h"
#include "app/StartupStamp.h"
#include "game/MW.h"
#include "platform/Desktop.h"
#include "platform/Resources.h"
#include "platform/ScreenInfo.h"
#include "resources/ResourceFiles.h"
#include "settings/Preferences.h"
#include "texts/TextModule.h"
#include "windows/AboutDlg.h"
#include "windows/MainMenuBar.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"
#include "windows/Winfos.h"

#include <QApplication>

#include <utility>

WindowSet::WindowSet(Desktop &desktop, Resources &resources, Preferences &preferences,
                     const TextModule &texts, const NetworkAddress &network, QString longVersion,
                     Hooks hooks)
    : desktop_(desktop), resources_(resources), preferences_(preferences), texts_(texts),
      network_(network), longVersion_(std::move(longVersion)), hooks_(std::move(hooks)),
      mw_([this] { return makeMW(); },
          // Placed before it shows: mapped where it belongs, it is drawn
          // there first, and once.
          [this](MW &w) {
            placeMainWindow();
            // askFullScreen may have set this before any main window existed; checking it here
            // applies that request from the window's first showing.
            if (fullScreenAsked_)
              w.enterFullScreen();
          }),
      winfos_([this] { return new Winfos(preferences_); }),
      prefsDlg_([this] { return makePrefsDlg(); }), splash_([this] { return makeSplash(); }),
      aboutDlg_([this] { return makeAboutDlg(); }) {}

WindowSet::~WindowSet() {
  // existing() is used so that no window is made only to be deleted.
  delete aboutDlg_.existing();
  delete splash_.existing();
  delete prefsDlg_.existing();
  delete winfos_.existing();
  delete mw_.existing();
  // menuBar_ is a QPointer, and QMainWindow owns a menu bar set on it. Once the main window has
  // been deleted, the pointer reads null and this delete does nothing.
  delete menuBar_;
}

MW *WindowSet::makeMW() {
  MW::Hooks hooks;
  hooks.close = hooks_.close;
  auto *w = new MW(resources_, desktop_.screen, desktop_.sight, preferences_, texts_,
                   &desktop_.sound, std::move(hooks));
  // Closing destroys the window; the next mw() call makes a new one.
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setMenuBar(&menuBar());
  // Placement runs again once the window reports its frame, so that the bar height it reads from
  // the window is current.
  QObject::connect(w, &MW::frameKnown, w, [this] { placeMainWindow(); });
  stampFirstFrame(*w);
  return w;
}

PrefsDlg *WindowSet::makePrefsDlg() {
  return new PrefsDlg(texts_, preferences_, desktop_.language,
                      resources_.picture(ResourceFile::Icon));
}

SplashScreen *WindowSet::makeSplash() {
  // mw() makes the main window if none exists, so the splash can bring it up from nothing.
  return new SplashScreen(resources_.picture(ResourceFile::Icon), desktop_.screen, desktop_.clock,
                          {.showMainWindow = [this] { mw().show(); }});
}

AboutDlg *WindowSet::makeAboutDlg() {
  // Over the main window, so that the window manager or compositor places
  // it there.
  return new AboutDlg(texts_, desktop_.system, network_, desktop_.screen,
                      resources_.picture(ResourceFile::Icon), longVersion_,
                      {
                          .openAddress = hooks_.openAddress,
                      },
                      existingMW());
}

MW &WindowSet::mw() {
  return mw_();
}
MW *WindowSet::existingMW() const {
  return mw_.existing();
}
Winfos &WindowSet::winfos() {
  return winfos_();
}
PrefsDlg &WindowSet::prefsDlg() {
  return prefsDlg_();
}
SplashScreen &WindowSet::splash() {
  return splash_();
}
AboutDlg &WindowSet::aboutDlg() {
  return aboutDlg_();
}
MainMenuBar &WindowSet::menuBar() {
  if (!menuBar_)
    menuBar_ = new MainMenuBar(texts_);
  return *menuBar_;
}

void WindowSet::placeMainWindow() {
  // mw() makes the main window when none exists.
  MW &w = mw();
  // This is kept for windowBarHeight(), which reads 20 until the first placement.
  windowBarHeight_ = w.barAboveContent();
  const QRect area = contentPlacement(desktop_.screen.availableGeometry(), windowBarHeight_);
  w.setContentBounds(area.top(), area.left(), area.width(), area.height());
}

void WindowSet::askFullScreen() {
  // The flag stays set, so a main window made anew after a close also goes full screen.
  fullScreenAsked_ = true;
  if (MW *w = existingMW())
    w->enterFullScreen();
}

void WindowSet::bringForward() {
  if (MW *w = existingMW()) {
    // Only the minimised bit is cleared; a maximised or full-screen state is kept.
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
  }
  // The modal is raised after the main window so that it stays above it.
  if (QWidget *modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
}
