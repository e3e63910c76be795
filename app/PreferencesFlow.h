#pragma once

#include <QStringList>

class Desktop;
class PreferencesFile;
class Preferences;
class PrinterSetup;
class RecentFiles;
class Updater;
class WindowSet;
struct Settings;

// What changes the preferences through a window, and what follows a change:
// the preferences dialog, the page set-up, and the recent-files list the
// preferences hold.
class PreferencesFlow {
public:
  PreferencesFlow(Desktop &desktop, Preferences &preferences, PreferencesFile &file,
                  RecentFiles &recents, PrinterSetup &printer, const Updater &updater,
                  WindowSet &windows);

  // Runs the preferences dialog modally; Ok changes and stores the
  // preferences, Cancel undoes the language the dialog showed meanwhile.
  void DoPrefs();
  // The page-setup dialog; the orientation chosen becomes a preference.
  void PrinterSetUp();
  // The recent files hand their list over: the preferences hold it from now
  // on, without giving it back to them.
  void keepRecentList(const QStringList &paths, bool indexReset);

private:
  void follow(const Settings &before);

  Desktop &desktop_;
  Preferences &preferences_;
  PreferencesFile &file_;
  RecentFiles &recents_;
  PrinterSetup &printer_;
  const Updater &updater_;
  WindowSet &windows_;
  // The recent files are handing their list to the preferences.
  bool recentsKeepList_ = false;
};
