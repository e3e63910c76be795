#pragma once

#include "platform/SystemInfo.h"
#include "update/UpdateUi.h"
#include "update/engine/AppcastEngine.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class MsgBox;
class StagingFolder;
class TextModule;
class QThread;
class NetworkInfo;
class TSUUpdater;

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
  };

  // What the updater asks the rest of the program, and tells it.
  struct Hooks {
    // The engine's configuration, asked once when the updater loads: the
    // build's, unless the program was given another before its start-up.
    std::function<EngineConfig()> engineConfig;
    std::function<bool()> checkAtStart;
    std::function<void(bool)> setMenuVisible;
    std::function<void()> getNetworkInterface;
    // The file that remembers a skipped version.
    std::function<QString()> skippedVersionFile;
    // The products page of the current language.
    std::function<QUrl()> productsPage;
    // Called once a new program has taken over: the program quits.
    std::function<void()> quit;
  };

  // Where the updater is. A check ends back in Idle or with an offer; an
  // offer taken goes on to the download, which ends back in Idle (failed,
  // cancelled, or the archive saved for a program the system installed) or
  // with the installation.
  enum class Phase {
    Idle,
    Checking,    // the feed is fetched and read
    Offering,    // an update was found: its window waits for the start-up, or is up
    Downloading, // the archive arrives and is verified
    Installing,  // the new program replaces this one, on a worker thread
    Replaced,    // the new program is up: this one quits
  };

  Updater(Config config, const TextModule &texts, MsgBox &msgBox, NetworkInfo &network,
          UpdateUi &ui, Hooks hooks, QObject *parent = nullptr);
  ~Updater() override;

  bool UpdaterOK = false;
  // True in a build without an update key or without the updater: the system
  // that installed the program updates it, and the menu says so instead of
  // checking.
  bool updatedElsewhere() const { return updatedElsewhere_; }
  Phase phase() const { return phase_; }
#if SKIRMORA_UPDATER
  // The engine, once the updater is loaded.
  AppcastEngine *engine() const {
    return engine_.get();
  }
#endif

  void InitUpdater();
  void DoCheckUpdate(bool WithUserInterface);
  void CheckUpdateFromMenu();

  // While held, a found update waits instead of being offered (the start-up
  // sequence has a modal window of its own up); releasing offers it.
  void holdOffers(bool hold);

  // Where a check comes from: the menu answers everything, the start-up says
  // only that an update exists.
  enum class Origin { Menu, StartUp };
  void checkForUpdates(Origin origin);

signals:
  // A check, download or installation ended (tests and scripts wait on it).
  void finished();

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
  MsgBox &msgBox_;
  NetworkInfo &network_;
  UpdateUi &ui_;
  Hooks hooks_;
  // A build that leaves the updater out (SKIRMORA_UPDATER off) has no
  // engine, event log, download or installation to hold.
#if SKIRMORA_UPDATER
  std::unique_ptr<AppcastEngine> engine_;
  std::unique_ptr<TSUUpdater> eventLog_;
#endif
  bool updatedElsewhere_ = false;
  Phase phase_ = Phase::Idle;
  // Whose check is running; the menu's once it asked.
  Origin origin_ = Origin::Menu;
  bool hold_ = false;
  // The update found while offers are held.
  std::optional<AppcastItem> waiting_;
#if SKIRMORA_UPDATER
  // The archive's folder, from the download until the archive is installed,
  // saved or refused.
  std::unique_ptr<StagingFolder> staging_;
  QThread *installThread_ = nullptr;
#endif
};
