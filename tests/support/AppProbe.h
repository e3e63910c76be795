#pragma once

#include "app/App.h"

// A look inside a whole program, for the tests of what it does as a whole
// (its start-up, its menu routes, its quitting): its windows and parts as the
// program holds them. A test of one part builds that part instead.
class AppProbe {
public:
  explicit AppProbe(App &app) : app_(app) {}

  // The single windows; a reference makes the window when none is open.
  MW &mw() { return app_.windows_.mw(); }
  MW *existingMW() const { return app_.windows_.existingMW(); }
  Winfos &winfos() { return app_.windows_.winfos(); }
  PrefsDlg &prefsDlg() { return app_.windows_.prefsDlg(); }
  SplashScreen &splash() { return app_.windows_.splash(); }
  AboutDlg &aboutDlg() { return app_.windows_.aboutDlg(); }
  MainMenuBar &menuBar() { return app_.windows_.menuBar(); }

  TextModule &texts() { return app_.texts_; }
  Preferences &preferences() { return app_.preferences_; }
  PreferencesFile &preferencesFile() { return app_.preferencesFile_; }
  RecentFiles &recents() { return app_.recents_; }
  Resources &resources() { return app_.resources_; }
  Updater &updater() { return app_.updater_; }
  UpdateWindows &updateWindows() { return app_.updateWindows_; }

private:
  App &app_;
};

inline AppProbe probe(App &app) {
  return AppProbe(app);
}
