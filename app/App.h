#pragma once

#include "app/FileErrorReport.h"
#include "app/PreferencesFile.h"
#include "app/PrinterSetup.h"
#include "app/QtTranslations.h"
#include "app/WindowInstance.h"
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

class MW;
class Winfos;
class PrefsDlg;
class SplashScreen;
class AboutDlg;
class MainMenuBar;
class QPixmap;
class QWidget;

// The application object: owns one object per part of the program, runs the
// start-up sequence and the shutdown, and routes the application-level menu
// commands to the part that does the work.
class App : public QObject {
  Q_OBJECT
public:
  // What a program may be given besides its desktop and resources.
  struct Options {
    // Where the updater reads its feed and trusts its key; the build
    // settings unless given (tests, with their own server).
    std::optional<EngineConfig> updateEngine;
  };

  App(Desktop &desktop, const QString &resourcesFolder, Options options = {},
      QObject *parent = nullptr);
  ~App() override;

  // The height above the main window's content at its last placement: the
  // title bar the window manager draws and the menu bar.
  int WindowBarHeight() const { return windowBarHeight_; }
  // The machine's local network address as the About box shows it.
  const QString &IPAdress() const { return network_.IPAdress(); }
  // Whether the printer set-up answered.
  bool PrinterExist() const { return printer_.PrinterExist(); }

  // "1.2.3 (Build 45)": the version and build the About box shows.
  const QString &LongVersion() const { return longVersion_; }
  // "Version 1.2.3 (Build 45)" and the main window's title.
  const QString &VersionString() const { return versionString_; }
  const QString &TitleString() const { return titleString_; }

  Desktop &desktop() { return desktop_; }
  Resources &resources() { return resources_; }
  TextModule &texts() { return texts_; }
  // What the preferences file stores, the only copy.
  Preferences &preferences() { return preferences_; }
  const Settings &settings() const { return preferences_.value(); }
  const PrefsStore &prefs() const { return preferencesFile_.store(); }
  PrefsStore &prefs() { return preferencesFile_.store(); }
  RecentFiles &recents() { return recents_; }

  // The single window instances; a reference creates the window when none is
  // open.
  MW &mw();
  Winfos &winfos();
  PrefsDlg &prefsDlg();
  SplashScreen &splash();
  AboutDlg &aboutDlg();
  MainMenuBar &menuBar();
  MW *existingMW() const;

  // Events.
  void Event_Open();
  bool Event_CancelClose();
  bool Event_UnhandledException(const QString &what);

  bool DoClose();
  void UpdateMenus();
  // The picture covers the window's background (see paintBackdrop).
  void SetBgkPicture(const QPixmap &picture, QWidget &window);
  // Places the main window's content area over the first screen's available
  // area, below the window's bar.
  void PlaceMainWindow();

  // Texts and language.
  void SetTexts();
  int CheckSystemLangage();
  int kAutoLangage() const;

  // Preferences.
  void ReadPreferences();
  bool WritePreferences();
  void DoPrefs();

  // Printer set-up and local network address.
  void PrinterSetUp();
  void DefaultPrinter() { printer_.DefaultPrinter(settings().Orientation); }
  void GetNetworkInterface() { network_.GetNetworkInterface(); }

  // Opens a web or mailto address; where the desktop cannot, the user is
  // given the address to copy.
  void openAddress(const QUrl &address);

  // Software update.
  Updater &updater() { return updater_; }
  UpdateWindows &updateWindows() { return updateWindows_; }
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
  void openDocuments(const QStringList &paths);
  // Documents a second start of the program handed over: the program comes
  // forward and opens them.
  void documentsHandedOver(const QStringList &paths);
  // The main window goes full screen: at once when it is up, from its first
  // showing otherwise (--fullscreen, or a later start given it).
  void askFullScreen();
  // Raises the main window, and the modal window over it when one is up.
  void bringForward();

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
  // The start-up, step by step.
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
  void showGameInformation();
  void setUpPrinter();
  void prepareSound();
  void openWaitingDocuments();

  // What follows a change of the preferences.
  void followPreferences(const Settings &before);
  void bindMenuHandlers();
  // Opens the documents handed over that can be opened; the others are
  // reported together, in one file-error report.
  void openHandedDocuments(const QStringList &paths);
  // The address no program opened, in a box it can be copied from.
  void showUnopenedAddress(const QUrl &address);
  PrefsDlg *makePrefsDlg();
  AboutDlg *makeAboutDlg();
  void reportMissingPicture(const QString &fileName, const QString &folder);
  PreferencesFile::Hooks preferencesHooks();
  RecentFiles::Hooks recentsHooks();
  Updater::Hooks updaterHooks();
  UpdateWindows::Hooks updateWindowsHooks();

  Desktop &desktop_;
  Resources resources_;
  const QString longVersion_;
  const QString versionString_;
  const QString titleString_;
  int windowBarHeight_ = 20;
  // The preferences come first: the texts read their language there.
  Preferences preferences_;
  TextModule texts_{preferences_};
  FileErrorReport fileErrors_{desktop_.msgBox, texts_};
  PreferencesFile preferencesFile_{preferences_, desktop_.msgBox, fileErrors_, texts_,
                                   preferencesHooks()};
  RecentFiles recents_{desktop_.msgBox, desktop_.fileDialog, texts_, recentsHooks()};
  QtTranslations qtTranslations_{texts_};
  PrinterSetup printer_{desktop_.pageSetup};
  NetworkAddress network_{desktop_.network};
  UpdateWindows updateWindows_{desktop_, texts_, updateWindowsHooks()};
  Updater updater_;
  QPointer<MainMenuBar> menuBar_;
  WindowInstance<MW> mw_;
  WindowInstance<Winfos> winfos_;
  WindowInstance<PrefsDlg> prefsDlg_;
  WindowInstance<SplashScreen> splash_;
  WindowInstance<AboutDlg> aboutDlg_;
  bool quitting_ = false;
  bool startedUp_ = false;
  // An update found meanwhile waits: the start-up shows its own windows first.
  bool updateOffersWait_ = false;
  bool fullScreenAsked_ = false;
  bool preferencesRead_ = false;
  // The recent files are handing their list to the preferences.
  bool recentsKeepList_ = false;
  QStringList pendingDocuments_;
};
