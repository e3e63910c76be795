#pragma once

#include "update/TSUUpdater.h"
#include "update/UpdateUi.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class MsgBox;
class StagingFolder;
class QThread;
class NetworkInfo;

// The program's side of the updater: loads it at start-up, checks at start-up
// and from the menu, offers what it found, downloads, verifies and installs.
class Updater : public QObject {
  Q_OBJECT
public:
  // What the updater needs from the rest of the program.
  struct Hooks {
    std::function<QString()> executablePath;
    std::function<EngineConfig()> engineConfig;
    std::function<bool()> checkAtStart;
    std::function<void(bool)> setMenuVisible;
    std::function<void()> getNetworkInterface;
    // The file that remembers a skipped version.
    std::function<QString()> skippedVersionFile;
    // The products page of the current language.
    std::function<QUrl()> productsPage;
    // "Version a.b.c (Build n)" of the running program.
    std::function<QString()> runningVersion;
    // Called once a new program has taken over: the program quits.
    std::function<void()> quit;
  };

  Updater(MsgBox &msgBox, NetworkInfo &network, UpdateUi &ui, Hooks hooks,
          QObject *parent = nullptr);
  ~Updater() override;

  bool UpdaterOK = false;
  // True in a build without an update key: the system that installed the
  // program updates it, and the menu says so instead of checking.
  bool updatedElsewhere() const { return updatedElsewhere_; }
  TSUUpdater *updater() const { return Updater_.get(); }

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
  void found(const AppcastItem &item);
  void notFound();
  void failed(UpdateError error, const QString &detail);
  void offerNow(const AppcastItem &item);
  void archiveVerified(const AppcastItem &item, const QString &path);
  void install(const AppcastItem &item, const QString &archivePath, const QString &root);
  void saveForUser(const QString &archivePath);
  void tell(const QString &text);

  MsgBox &msgBox_;
  NetworkInfo &network_;
  UpdateUi &ui_;
  Hooks hooks_;
  std::unique_ptr<TSUUpdater> Updater_;
  bool updatedElsewhere_ = false;
  std::optional<Origin> checking_;
  bool downloading_ = false;
  bool hold_ = false;
  std::optional<AppcastItem> waiting_;
  // The archive's folder, from the download until the archive is installed,
  // saved or refused.
  std::unique_ptr<StagingFolder> staging_;
  QThread *installThread_ = nullptr;
};
