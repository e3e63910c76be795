#include "update/Updater.h"

#include "platform/BuildVersion.h"
#include "platform/MsgBox.h"
#include "platform/NetworkInfo.h"
#include "settings/Preferences.h"
#include "texts/TextModule.h"
#include "texts/TextTable.h"
#include "update/ReleaseNotes.h"
#include "update/SkippedVersion.h"
#include "update/engine/ArchiveFile.h"
#include "update/engine/VersionOrder.h"
#include "update/install/InstallKind.h"
#include "update/install/Installer.h"
#include "update/install/SaveToDownloads.h"
#include "update/install/StagingFolder.h"
#include "update/ui/WEventLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <exception>
#include <utility>

namespace {

QString withDetail(const QString &what, const QString &detail) {
  return detail.isEmpty() ? what : what + QStringLiteral(": ") + detail;
}

constexpr auto NilFolderItem = "Nil folder item";

QString reasonOf(const TextModule &texts, UpdateError error, const QString &detail) {
  switch (error) {
  case UpdateError::TlsFailure:
  case UpdateError::Timeout:
  case UpdateError::DeadlineExceeded:
  case UpdateError::TooSlow:
  case UpdateError::NetworkFailure:
  case UpdateError::TooManyRedirects:
    return texts[UpdateTxt::ReasonNetwork];
  case UpdateError::NoItemForSystem:
    return texts[UpdateTxt::ReasonNoRelease];
  case UpdateError::FeedExpired:
    return texts[UpdateTxt::ReasonOutOfDate];
  case UpdateError::ModuleUnavailable:
    return texts[UpdateTxt::ReasonIncomplete];
  case UpdateError::DiskFull:
    return texts[UpdateTxt::ReasonNoSpace].arg(QDir::toNativeSeparators(detail));
  case UpdateError::WriteFailed:
    return texts[UpdateTxt::ReasonWriteFailed].arg(detail);
  default:
    return texts[UpdateTxt::ReasonRefused];
  }
}

// The line "--version" of the new program must print.
QString expectedVersionLine(const QString &version) {
  QList<int> f = versionFields(version);
  while (f.size() < MaxVersionFields)
    f << 0;
  return BuildVersion::title(f[0], f[1], f[2], f[3]);
}

} // namespace

Updater::Updater(Config config, const TextModule &texts, const Preferences &preferences,
                 MsgBox &msgBox, NetworkInfo &network, UpdateUi &ui, Hooks hooks, QObject *parent)
    : QObject(parent), config_(std::move(config)), texts_(texts), preferences_(preferences),
      msgBox_(msgBox), network_(network), ui_(ui), hooks_(std::move(hooks)), eventLogger_(msgBox) {
  connect(&texts_, &TextModule::changed, this,
          [this] { eventLogger_.EventLog().setWindowTitle(texts_[UpdateTxt::EventLogTitle]); });
}

Updater::~Updater() {
  // An installation under way finishes: stopping it half-way would leave the
  // tree half swapped.
  if (installThread_) {
    installThread_->disconnect(this);
    installThread_->wait();
    delete installThread_;
  }
}

bool Updater::UpdaterOK() const {
  return phase_ != Phase::NotLoaded && phase_ != Phase::UpdatedElsewhere;
}

const AppcastItem *Updater::waitingOffer() const {
  return waiting_ ? &*waiting_ : nullptr;
}

void Updater::InitUpdater() {
  if (phase_ != Phase::NotLoaded)
    return;
  try {
    // No key was built in: the package manager or the source checkout that
    // installed this copy updates it, which is no failure to report.
    if (config_.engine.publicKey.isEmpty()) {
      enter(Phase::UpdatedElsewhere);
      qCInfo(updaterEvents) << "the updater is not part of this build: the system that "
                               "installed this copy updates it";
      return;
    }
    // The folder is only named, not opened: a reference exists whenever the
    // platform gives an absolute path for the program.
    if (config_.executablePath.isEmpty() || QFileInfo(config_.executablePath).isRelative()) {
      msgBox_.plain(QString::fromLatin1(NilFolderItem));
      return;
    }
    auto engine = std::make_unique<AppcastEngine>(config_.engine);
    if (!engine->loaded()) {
      msgBox_.plain(texts_[UpdateTxt::MsgUpdaterFailed]);
      return;
    }
    engine_ = std::move(engine);
    enter(Phase::Idle);
    // The log listens first: its lines come before what each event leads to.
    logEventsOf(*engine_, eventLogger_);
    connect(engine_.get(), &AppcastEngine::didFindValidUpdate, this, &Updater::found);
    connect(engine_.get(), &AppcastEngine::updaterDidNotFindUpdate, this, &Updater::notFound);
    connect(engine_.get(), &AppcastEngine::didFail, this, &Updater::failed);
    connect(engine_.get(), &AppcastEngine::downloadProgress, this,
            [this](qint64 received, qint64 total) { ui_.downloadProgress(received, total); });
    connect(engine_.get(), &AppcastEngine::willInstallUpdate, this, &Updater::archiveVerified);
    eventLogger_.CheckVersion();
    if (preferences_.value().CheckAtStart)
      checkForUpdates(Origin::StartUp);
    emit menuItemVisible(UpdaterOK());
  } catch (const std::exception &e) {
    msgBox_.plain(QString::fromUtf8(e.what()));
  }
}

void Updater::DoCheckUpdate(bool WithUserInterface) {
  try {
    if (updatedElsewhere()) {
      msgBox_.plain(texts_[UpdateTxt::UpdatedElsewhere]);
      return;
    }
    if (!network_.isConnected()) {
      msgBox_.plain(texts_[UpdateTxt::MsgNotConnected]);
      return;
    }
    if (UpdaterOK()) {
      if (WithUserInterface)
        checkForUpdates(Origin::Menu);
      else if (engine_ && phase_ == Phase::Idle)
        startCheck(Origin::Menu);
      return;
    }
    msgBox_.plain(texts_[UpdateTxt::MsgUpdaterFailed]);
  } catch (const std::exception &e) {
    msgBox_.plain(QString::fromUtf8(e.what()));
  }
}

void Updater::CheckUpdateFromMenu() {
  try {
    DoCheckUpdate(true);
  } catch (const std::exception &e) {
    msgBox_.plain(QString::fromUtf8(e.what()));
  }
}

void Updater::offerWaiting() {
  if (phase_ == Phase::Offering && waiting_)
    offerNow(*std::exchange(waiting_, std::nullopt));
}

void Updater::enter(Phase next) {
  const Phase left = std::exchange(phase_, next);
  // A waiting offer belongs to the offering: whatever ends it ends the wait.
  if (next != Phase::Offering)
    waiting_.reset();
  switch (next) {
  case Phase::Downloading:
    ui_.downloadStarted([this] {
      if (engine_)
        engine_->cancel();
    });
    break;
  case Phase::Installing:
    // The progress window stays, retitled, with nothing left to cancel.
    ui_.installStarted();
    break;
  case Phase::Idle:
    if (left == Phase::Downloading || left == Phase::Installing) {
      ui_.downloadEnded();
      staging_.reset();
    }
    break;
  case Phase::NotLoaded:
  case Phase::UpdatedElsewhere:
  case Phase::Checking:
  case Phase::Offering:
  case Phase::Replaced:
    break;
  }
}

void Updater::checkForUpdates(Origin origin) {
  if (!engine_)
    return;
  // A check at start-up without a network would only end in an error nobody
  // asked for.
  if (origin == Origin::StartUp && !network_.isConnected())
    return;
  switch (phase_) {
  case Phase::Idle:
    startCheck(origin);
    return;
  case Phase::Checking:
    // The menu asks while the start-up check runs: its answer is the menu's.
    if (origin == Origin::Menu)
      origin_ = Origin::Menu;
    return;
  case Phase::Offering:
    // The offer on its way is the answer.
    return;
  case Phase::Downloading:
  case Phase::Installing:
    // Asking again shows the update under way rather than nothing.
    if (origin == Origin::Menu)
      ui_.bringForward();
    return;
  case Phase::NotLoaded:
  case Phase::UpdatedElsewhere:
  case Phase::Replaced:
    return;
  }
}

void Updater::startCheck(Origin origin) {
  origin_ = origin;
  enter(Phase::Checking);
  // The engine may answer before it returns (nothing to fetch), and then the
  // phase has moved on already.
  if (!engine_->checkForUpdateInformation() && phase_ == Phase::Checking)
    enter(Phase::Idle);
}

void Updater::found(const AppcastItem &item) {
  // Skipping concerns the checks nobody asked for; asking from the menu shows
  // the update anyway.
  if (origin_ == Origin::StartUp &&
      SkippedVersion::read(hooks_.skippedVersionFile()) == item.version) {
    enter(Phase::Idle);
    emit finished();
    return;
  }
  enter(Phase::Offering);
  if (hooks_.mayOffer && !hooks_.mayOffer()) {
    waiting_ = item;
    return;
  }
  offerNow(item);
}

void Updater::offerNow(const AppcastItem &item) {
  switch (ui_.offer(offerOf(item, config_.runningVersion))) {
  case OfferAnswer::SkipVersion:
    if (!SkippedVersion::write(hooks_.skippedVersionFile(), item.version))
      qCWarning(updaterEvents) << "could not remember the skipped version in"
                               << hooks_.skippedVersionFile();
    enter(Phase::Idle);
    emit finished();
    return;
  case OfferAnswer::RemindLater:
    enter(Phase::Idle);
    emit finished();
    return;
  case OfferAnswer::InstallNow:
    download();
    return;
  }
}

void Updater::download() {
  enter(Phase::Downloading);
  // The archive goes to disk as it arrives, in a folder of its own.
  const QString temporary = temporaryFolder();
  int error = 0;
  staging_ = StagingFolder::create(temporary, error);
  if (!staging_) {
    // Said as the engine says a failed write of the archive.
    const HttpsTransfer::Failure why = writeFailure(error, temporary);
    failed(why.error, why.detail);
    return;
  }
  if (!engine_->downloadUpdate(staging_->path())) {
    enter(Phase::Idle);
    emit finished();
  }
}

void Updater::notFound() {
  const bool asked = origin_ == Origin::Menu;
  enter(Phase::Idle);
  if (asked)
    tell(texts_[UpdateTxt::UpToDate].arg(config_.runningVersion));
  emit finished();
}

void Updater::failed(UpdateError error, const QString &detail) {
  qCWarning(updaterEvents).noquote() << "update failed:" << withDetail(describe(error), detail);
  if (phase_ == Phase::Downloading) {
    // The user knows the temporary folder, not the one made in it.
    const QString where =
        staging_ && detail == staging_->path() ? QFileInfo(detail).absolutePath() : detail;
    enter(Phase::Idle);
    if (error != UpdateError::Cancelled)
      tell(texts_[UpdateTxt::DownloadFailed].arg(reasonOf(texts_, error, where)));
  } else if (phase_ == Phase::Checking) {
    const bool asked = origin_ == Origin::Menu;
    enter(Phase::Idle);
    if (asked && error != UpdateError::Cancelled)
      tell(texts_[UpdateTxt::CheckFailed].arg(reasonOf(texts_, error, detail)));
  }
  emit finished();
}

void Updater::archiveVerified(const AppcastItem &item, const QString &path) {
  if (const QString root = relocatableRoot(config_.executablePath); !root.isEmpty())
    install(item, path, root);
  else
    saveForUser(path);
}

void Updater::install(const AppcastItem &item, const QString &archivePath, const QString &root) {
  const QString expected = expectedVersionLine(item.version);
  auto result = std::make_shared<InstallResult>();
  // Unpacking, the version check and the wait for the new program take
  // seconds: the game goes on meanwhile.
  installThread_ = QThread::create([result, archivePath, root, expected] {
    *result = installRelocatable(archivePath, root, expected);
    // The new program is up and the journal closed: the version it replaced
    // is no fallback any more and goes now, not at the next start.
    if (result->ok())
      finishUpdate(root);
  });
  connect(installThread_, &QThread::finished, this, [this, result] {
    installThread_->deleteLater();
    installThread_ = nullptr;
    if (result->ok()) {
      enter(Phase::Replaced);
      emit finished();
      emit replaced();
      return;
    }
    enter(Phase::Idle);
    const QString why = describe(*result);
    qCWarning(updaterEvents).noquote() << "installation failed, the program is unchanged:" << why;
    tell(texts_[UpdateTxt::InstallFailed].arg(why));
    emit finished();
  });
  enter(Phase::Installing);
  installThread_->start();
}

void Updater::saveForUser(const QString &archivePath) {
  // The archive's folder stays until the copy is made.
  std::unique_ptr<StagingFolder> folder = std::move(staging_);
  enter(Phase::Idle);
  const SavedArchive saved = saveToDownloads(archivePath, QFileInfo(archivePath).fileName(),
                                             QUrl(texts_[Txt::UrlProducts]));
  // The copy in the downloads folder is the one the user keeps.
  folder.reset();
  if (saved.ok())
    tell(texts_[UpdateTxt::SavedArchive].arg(QDir::toNativeSeparators(saved.path),
                                             saved.productsPage.toString()));
  else
    tell(texts_[UpdateTxt::SaveFailed].arg(withDetail(describe(saved.error), saved.detail)));
  emit finished();
}

void Updater::tell(const QString &text) {
  msgBox_.plain(text);
}
