#pragma once

#include "app/QtTranslations.h"
#include "app/TextModule.h"
#include "app/WindowInstance.h"
#include "platform/Desktop.h"
#include "platform/FileRef.h"
#include "platform/Resources.h"

#include <QObject>
#include <QStringList>

class MW;
class Winfos;
class PrefsDlg;
class MainMenuBar;
class QPixmap;
class QWidget;

// The application object: holds the settings the rest of the program reads
// and writes, runs the start-up sequence, routes the application-level menu
// commands and ends the run.
class App : public QObject {
  Q_OBJECT
public:
  App(Desktop &desktop, const QString &resourcesFolder, QObject *parent = nullptr);
  ~App() override;

  // Settings.
  QString PreferencesFileName = QStringLiteral("MacPrefsSkirmora.txt");
  FileRef PrefsFolder;
  QString PrefFile;
  int PrefVersion = 5;
  double Longueur = 135.0;
  int Unit = 0;
  int Orientation = 1;
  int WindowBarHeight = 20;
  QString IPAdress;
  bool PrinterExist = false;
  bool CheckAtStart = false;
  // Recent-file paths as the preferences file holds them, and the index of
  // the current one.
  QStringList RecentPaths;
  int RecentIndex = -1;

  QString VersionString;
  QString TitleString;

  // The documents named on the command line.
  void setDocumentPaths(QStringList paths) { documentPaths_ = std::move(paths); }
  const QStringList &documentPaths() const { return documentPaths_; }

  Desktop &desktop() { return desktop_; }
  Resources &resources() { return resources_; }
  TextModule &texts() { return texts_; }

  // The single window instances; a reference creates the window when none is
  // open.
  MW &mw();
  Winfos &winfos();
  PrefsDlg &prefsDlg();
  MainMenuBar &menuBar();
  MW *existingMW() const;

  // Events.
  void Event_Open();
  bool Event_CancelClose();
  bool Event_UnhandledException(const QString &what);

  bool DoClose();
  void UpdateMenus();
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

  // File errors and help.
  bool AfficheFileError(FileRef &f);
  void TrouveFileErreur(FileRef &f, int code);
  void DoHelp();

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

private:
  void bindMenuHandlers();
  void LocatePreferences();
  bool readPreferencesFrom(FileRef &f);
  PrefsDlg *makePrefsDlg();

  Desktop &desktop_;
  Resources resources_;
  TextModule texts_;
  QtTranslations qtTranslations_;
  QPointer<MainMenuBar> menuBar_;
  WindowInstance<MW> mw_;
  WindowInstance<Winfos> winfos_;
  WindowInstance<PrefsDlg> prefsDlg_;
  bool quitting_ = false;
  QStringList documentPaths_;
};
