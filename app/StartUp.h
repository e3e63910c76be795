#pragma once

#include <QStringList>

#include <functional>

class Desktop;
class FileErrorReport;
class NetworkAddress;
class Preferences;
class PreferencesFile;
class PrinterSetup;
class RecentFiles;
class Resources;
class TextModule;
class Updater;
class WindowSet;

// The start-up sequence, step by step, from the open event to the
// information window; and the documents handed over meanwhile, which wait
// for its end.
class StartUp {
public:
  struct Parts {
    Desktop &desktop;
    Resources &resources;
    Preferences &preferences;
    TextModule &texts;
    PreferencesFile &preferencesFile;
    RecentFiles &recents;
    FileErrorReport &fileErrors;
    NetworkAddress &network;
    PrinterSetup &printer;
    Updater &updater;
    WindowSet &windows;
  };
  struct Hooks {
    // True once the program is quitting: the start-up ends there.
    std::function<bool()> quitting{};
  };

  // `title`: the main window's title.
  StartUp(Parts parts, QString title, Hooks hooks);

  void run();
  // Whether the start-up has reached its end (the information window
  // closed).
  bool startedUp() const { return startedUp_; }
  // From the open event until the documents that waited are open: an update
  // found meanwhile waits for the end.
  bool underWay() const { return underWay_; }

  // The interface language the system asks for; the preferences keep their
  // language, now automatic.
  int CheckSystemLangage();

  // Documents handed over from outside: each joins the recent files and is
  // announced. Given before the start-up is over, they wait for its end.
  void openDocuments(const QStringList &paths);

private:
  void holdUpdateOffersUntilStarted();
  void hideToolsMenu();
  void placeWindowsAndMenus();
  void locatePreferences();
  void followSystemLanguage();
  void readStoredPreferences();
  void prepareSplash();
  void showSplash();
  void findNetworkAddress();
  void tellInstallerWeAreUp();
  void loadUpdater();
  void showGameInformation();
  void setUpPrinter();
  void openWaitingDocuments();
  // Opens the documents handed over that can be opened; the others are
  // reported together, in one file-error report.
  void openHandedDocuments(const QStringList &paths);

  Parts parts_;
  const QString title_;
  Hooks hooks_;
  bool startedUp_ = false;
  bool underWay_ = false;
  bool preferencesRead_ = false;
  QStringList pendingDocuments_;
};
