#pragma once

#include "platform/SystemInfo.h"
#include "update/TSUUpdater.h"
#include "update/engine/AppcastEngine.h"
#include "update/ui/UpdateUi.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class MsgBox;
class Preferences;
class StagingFolder;
class TextModule;
class QThread;
class NetworkInfo;

// The program's side of the updater: loads it at start-up, checks at start-up
// and from the menu, offers what it found, downloads, verifies and installs.
class Updater : public QObject {
  Q_OBJECT
public:
  // What is known of the running program from its start.
  struct Config {
    QString executablePath;
    // "a.b.c (Build n)" of the running program, as the windows show it.
    QString runningVersion;
    // Where the feed is read and which key it is trusted with: the build's,
    // or a test's own.
    EngineConfig engine;
  };

  // What the updater asks the program that owns it.
  struct Hooks {
    // The file that remembers a skipped version: found with the preferences'
    // folder during the start-up, empty where there is none.
    std::function<QString()> skippedVersionFile;
    // Whether an update found now may be offered at once; false while the
    // start-up has windows of its own to show first.
    std::function<bool()> mayOffer;
  };

  // Where the updater is, and with that all it is. It is NotLoaded until it
  // loads, and stays so when it cannot; a build the system that installed it
  // updates stays UpdatedElsewhere. Once loaded, a check ends back in Idle
  // or with an offer; an offer taken goes on to the download, which ends
  // back in Idle (failed, cancelled, or the archive saved for a program the
  // system installed) or with the installation.
  enum class Phase {
    NotLoaded,
    UpdatedElsewhere,
    Idle,
    Checking,    // the feed is fetched and read
    Offering,    // an update was found: its window waits for the start-up, or is up
    Downloading, // the archive arrives and is verified
    Installing,  // the new program replaces this one, on a worker thread
    Replaced,    // the new program is up: this one quits
  };

  Updater(Config config, const TextModule &texts, const Preferences &preferences, MsgBox &msgBox,
          NetworkInfo &network, UpdateUi &ui, Hooks hooks, QObject *parent = nullptr);
  ~Updater() override;

  // True once the updater has loaded, whatever it does since.
  bool UpdaterOK() const;
  // True in a build without an update key or without the updater: the system
  // that installed the program updates it, and the menu says so instead of
  // checking.
  bool updatedElsewhere() const { return phase_ == Phase::UpdatedElsewhere; }
  Phase phase() const { return phase_; }
  // The update waiting for the start-up to end, if one does.
  const AppcastItem *waitingOffer() const;
  // The updater's events, line by line, in the event log.
  TSUUpdater &eventLogger() { return eventLogger_; }
#if SKIRMORA_UPDATER
  // The engine, once the updater is loaded.
  AppcastEngine *engine() const {
    return engine_.get();
  }
#endif

  void InitUpdater();
  void DoCheckUpdate(bool WithUserInterface);
  void CheckUpdateFromMenu();

  // The start-up has shown its own windows: an update it found meanwhile is
  // offered now.
  void offerWaiting();

  // Where a check comes from: the menu answers everything, the start-up says
  // only that an update exists.
  enum class Origin { Menu, StartUp };
  void checkForUpdates(Origin origin);

signals:
  // A check, download or installation ended (tests and scripts wait on it).
  void finished();
  // Whether the menu's update command is offered, once the updater loaded.
  void menuItemVisible(bool visible);
  // A new program has taken over: this one quits.
  void replaced();

private:
  // Every change of phase goes through here, and with it the progress
  // window: up from the download through the installation, gone when either
  // ends without a new program.
  void enter(Phase next);
  void startCheck(Origin origin);
  void found(const AppcastItem &item);
  void notFound();
  void failed(UpdateError error, const QString &detail);
  void offerNow(const AppcastItem &item);
  void download();
  void archiveVerified(const AppcastItem &item, const QString &path);
  void install(const AppcastItem &item, const QString &archivePath, const QString &root);
  void saveForUser(const QString &archivePath);
  void tell(const QString &text);

  const Config config_;
  const TextModule &texts_;
  const Preferences &preferences_;
  MsgBox &msgBox_;
  NetworkInfo &network_;
  UpdateUi &ui_;
  Hooks hooks_;
  TSUUpdater eventLogger_;
  // A build that leaves the updater out (SKIRMORA_UPDATER off) has no
  // engine, download or installation to hold.
#if SKIRMORA_UPDATER
  std::unique_ptr<AppcastEngine> engine_;
#endif
  Phase phase_ = Phase::NotLoaded;
  // Whose check is running; the menu's once it asked.
  Origin origin_ = Origin::Menu;
  // How the offer stands while the phase is Offering: its item while it
  // waits for the start-up, nothing once its window is up.
  std::optional<AppcastItem> waiting_;
#if SKIRMORA_UPDATER
  // The archive's folder, from the download until the archive is installed,
  // saved or refused.
  std::unique_ptr<StagingFolder> staging_;
  QThread *installThread_ = nullptr;
#endif
};
