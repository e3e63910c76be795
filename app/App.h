#pragma once

#include "app/FileErrorReport.h"
#include "app/MenuRoutes.h"
#include "app/PreferencesFile.h"
#include "app/PreferencesFlow.h"
#include "app/PrinterSetup.h"
#include "app/QtTranslations.h"
#include "app/StartUp.h"
#include "app/WindowSet.h"
#include "platform/Desktop.h"
#include "platform/FileRef.h"
#include "platform/NetworkAddress.h"
#include "platform/Resources.h"
#include "recents/RecentFiles.h"
#include "settings/Preferences.h"
#include "settings/Settings.h"
#include "texts/TextModule.h"
#include "update/Updater.h"
#include "update/ui/UpdateWindows.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <optional>

class QPixmap;
class QWidget;

// What a test gives a program of its own; the program itself runs with
// none of it.
struct AppOptions {
  // Where the preferences file is, instead of the user's configuration
  // folder.
  QString preferencesFile{};
  // Where the updater reads its feed and trusts its key, instead of the
  // build's settings.
  std::optional<EngineConfig> engineConfig{};
};

// The application object, the composition root: builds one object per part
// of the program and connects them. The start-up sequence, the menu routes
// and the preferences flows are parts of their own; App keeps the commands
// the rest of the program names it by.
class App : public QObject {
  Q_OBJECT
public:
  using Options = AppOptions;

  App(Desktop &desktop, const QString &resourcesFolder, Options options = {},
      QObject *parent = nullptr);
  ~App() override;

  // The height above the main window's content at its last placement: the
  // title bar the window manager draws and the menu bar.
  int WindowBarHeight() const { return windows_.windowBarHeight(); }
  // The machine's local network address as the About box shows it.
  const QString &IPAdress() const { return network_.IPAdress(); }
  // Whether the printer set-up answered.
  bool PrinterExist() const { return printer_.PrinterExist(); }

  // "1.2.3 (Build 45)": the version and build the About box shows.
  const QString &LongVersion() const { return longVersion_; }
  // "Version 1.2.3 (Build 45)" and the main window's title.
  const QString &VersionString() const { return versionString_; }
  const QString &TitleString() const { return titleString_; }

  // What the preferences file stores, the only copy, and where the file is.
  const Settings &settings() const { return preferences_.value(); }
  const PrefsStore &prefs() const { return preferencesFile_.store(); }

  // Events.
  void Event_Open() { startUp_.run(); }
  bool Event_CancelClose();
  bool Event_UnhandledException(const QString &what);

  bool DoClose();
  void UpdateMenus();
  // The picture covers the window's background (see paintBackdrop).
  void SetBgkPicture(const QPixmap &picture, QWidget &window);
  // Places the main window's content area over the first screen's available
  // area, below the window's bar.
  void PlaceMainWindow() { windows_.placeMainWindow(); }

  // Texts and language.
  void SetTexts();
  int CheckSystemLangage() { return startUp_.CheckSystemLangage(); }
  int kAutoLangage() const;

  // Preferences.
  void ReadPreferences() { preferencesFile_.read(); }
  bool WritePreferences() { return preferencesFile_.write(); }
  void DoPrefs() { preferencesFlow_.DoPrefs(); }

  // Printer set-up and local network address.
  void PrinterSetUp() { preferencesFlow_.PrinterSetUp(); }
  void DefaultPrinter() { printer_.DefaultPrinter(settings().Orientation); }
  void GetNetworkInterface() { network_.GetNetworkInterface(); }

  // Opens a web or mailto address; where the desktop cannot, the user is
  // given the address to copy.
  void openAddress(const QUrl &address);

  // Software update.
  bool UpdaterOK() const { return updater_.UpdaterOK(); }
  void InitUpdater() { updater_.InitUpdater(); }
  void CheckUpdateFromMenu() { updater_.CheckUpdateFromMenu(); }

  // File errors and help.
  bool AfficheFileError(FileRef &f) { return fileErrors_.AfficheFileError(f); }
  void TrouveFileErreur(FileRef &f, int code) { fileErrors_.TrouveFileErreur(f, code); }
  void DoHelp();

  // Recent files.
  void ReadThisFile(const FileRef &f) { recents_.ReadThisFile(f); }
  // Documents handed over from outside (the command line, which is how the
  // file manager opens one): each joins the recent files and is announced.
  // Given before the start-up is over, they wait for its end, once the
  // information window is closed.
  void openDocuments(const QStringList &paths) { startUp_.openDocuments(paths); }
  // Documents a second start of the program handed over: the program comes
  // forward and opens them.
  void documentsHandedOver(const QStringList &paths);
  // The main window goes full screen: at once when it is up, from its first
  // showing otherwise (--fullscreen, or a later start given it).
  void askFullScreen() { windows_.askFullScreen(); }
  // Raises the main window, and the modal window over it when one is up.
  void bringForward() { windows_.bringForward(); }

  // Menu commands; each returns true when it handled the command.
  bool _AidePreferences_Action();
  bool _AideApropos_Action();
  bool _FilePrtOptions_Action();
  bool _AideHelp_Action();
  bool _MenuShowHideTools_Action();
  bool _MenuCheckUpdate_Action();
  bool _MenuOpen_Action();
  bool _MenuHome_Action();

  bool isQuitting() const { return quitting_; }

signals:
  // True while an update replaces the program; false when that ended
  // without a new program.
  void replacing(bool replacing);

private:
  // The tests of what the program does as a whole look at its parts as it
  // holds them.
  friend class AppProbe;

  // The address no program opened, in a box it can be copied from.
  void showUnopenedAddress(const QUrl &address);
  PreferencesFile::Hooks preferencesHooks();
  RecentFiles::Hooks recentsHooks();
  Updater::Hooks updaterHooks();
  UpdateWindows::Hooks updateWindowsHooks();
  MenuRoutes::Commands menuCommands();

  Desktop &desktop_;
  Resources resources_;
  const QString longVersion_;
  const QString versionString_;
  const QString titleString_;
  // The preferences come first: the texts read their language there.
  Preferences preferences_;
  TextModule texts_{preferences_};
  FileErrorReport fileErrors_{desktop_.msgBox, texts_};
  PreferencesFile preferencesFile_;
  RecentFiles recents_;
  QtTranslations qtTranslations_{texts_};
  PrinterSetup printer_{desktop_.pageSetup};
  NetworkAddress network_{desktop_.network};
  UpdateWindows updateWindows_{desktop_, texts_, updateWindowsHooks()};
  Updater updater_;
  WindowSet windows_;
  PreferencesFlow preferencesFlow_{desktop_, preferences_, preferencesFile_, recents_,
                                   printer_, updater_,     windows_};
  StartUp startUp_;
  MenuRoutes menuRoutes_;
  bool quitting_ = false;
};
