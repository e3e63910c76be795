#include "update/Updater.h"

#include "platform/BuildVersion.h"
#include "platform/MsgBox.h"
#include "platform/NetworkInfo.h"
#include "update/ReleaseNotes.h"
#include "update/SkippedVersion.h"
#include "update/UpdateTexts.h"
#include "update/engine/ArchiveFile.h"
#include "update/engine/VersionOrder.h"
#include "update/install/InstallKind.h"
#include "update/install/Installer.h"
#include "update/install/SaveToDownloads.h"
#include "update/install/StagingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <exception>

namespace {

QString withDetail(const QString &what, const QString &detail) {
  return detail.isEmpty() ? what : what + QStringLiteral(": ") + detail;
}

constexpr auto NilFolderItem = "Nil folder item";

QString reasonOf(UpdateError error, const QString &detail) {
  switch (error) {
  case UpdateError::TlsFailure:
  case UpdateError::Timeout:
  case UpdateError::DeadlineExceeded:
  case UpdateError::TooSlow:
  case UpdateError::NetworkFailure:
  case UpdateError::TooManyRedirects:
    return UpdateText(UpdateTxt::ReasonNetwork);
  case UpdateError::NoItemForSystem:
    return UpdateText(UpdateTxt::ReasonNoRelease);
  case UpdateError::DiskFull:
    return UpdateText(UpdateTxt::ReasonNoSpace).arg(QDir::toNativeSeparators(detail));
  case UpdateError::WriteFailed:
    return UpdateText(UpdateTxt::ReasonWriteFailed).arg(detail);
  default:
    return UpdateText(UpdateTxt::ReasonRefused);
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

Updater::Updater(MsgBox &msgBox, NetworkInfo &network, UpdateUi &ui, Hooks hooks, QObject *parent)
    : QObject(parent), msgBox_(msgBox), network_(network), ui_(ui), hooks_(std::move(hooks)) {}

Updater::~Updater() {
  // An installation under way finishes: stopping it half-way would leave the
  // tree half swapped.
  if (installThread_) {
    installThread_->disconnect(this);
    installThread_->wait();
    delete installThread_;
  }
}

void Updater::InitUpdater() {
  UpdaterOK = false;
  try {
    EngineConfig config = hooks_.engineConfig();
    // No key was built in: the package manager or the source checkout that
    // installed this copy updates it, which is no failure to report.
    if (config.publicKey.isEmpty()) {
      updatedElsewhere_ = true;
      qCInfo(updaterEvents) << "the updater is not part of this build: the system that "
                               "installed this copy updates it";
      return;
    }
    UpdaterOK = true;
    const QString executable = hooks_.executablePath();
    // The folder is only named, not opened: a reference exists whenever the
    // platform gives an absolute path for the program.
    if (executable.isEmpty() || QFileInfo(executable).isRelative()) {
      UpdaterOK = false;
      msgBox_.plain(QString::fromLatin1(NilFolderItem));
      return;
    }
    auto made = std::make_unique<TSUUpdater>(msgBox_, std::move(config));
    if (!made->loaded()) {
      msgBox_.plain(UpdateText(UpdateTxt::MsgUpdaterFailed));
      UpdaterOK = false;
      return;
    }
    Updater_ = std::move(made);
    connect(Updater_.get(), &TSUUpdater::updateFound, this, &Updater::found);
    connect(Updater_.get(), &TSUUpdater::noUpdateFound, this, &Updater::notFound);
    connect(Updater_.get(), &TSUUpdater::failed, this, &Updater::failed);
    connect(Updater_.get(), &TSUUpdater::progress, this,
            [this](qint64 received, qint64 total) { ui_.downloadProgress(received, total); });
    connect(Updater_.get(), &TSUUpdater::archiveVerified, this, &Updater::archiveVerified);
    Updater_->CheckVersion();
    if (hooks_.checkAtStart())
      checkForUpdates(Origin::StartUp);
    hooks_.setMenuVisible(UpdaterOK);
  } catch (const std::exception &e) {
    msgBox_.plain(QString::fromUtf8(e.what()));
  }
}

void Updater::DoCheckUpdate(bool WithUserInterface) {
  try {
    if (updatedElsewhere_) {
      msgBox_.plain(UpdateText(UpdateTxt::UpdatedElsewhere));
      return;
    }
    if (!network_.isConnected()) {
      msgBox_.plain(UpdateText(UpdateTxt::MsgNotConnected));
      return;
    }
    if (UpdaterOK) {
      if (WithUserInterface)
        checkForUpdates(Origin::Menu);
      else
        Updater_->checkForUpdateInformation();
      return;
    }
    hooks_.getNetworkInterface();
    msgBox_.plain(UpdateText(UpdateTxt::MsgUpdaterFailed));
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

void Updater::holdOffers(bool hold) {
  hold_ = hold;
  if (!hold_ && waiting_)
    offerNow(*std::exchange(waiting_, std::nullopt));
}

void Updater::checkForUpdates(Origin origin) {
  if (!Updater_)
    return;
  // A check at start-up without a network would only end in an error nobody
  // asked for.
  if (origin == Origin::StartUp && !network_.isConnected())
    return;
  if (checking_) {
    // The menu asks while the start-up check runs: its answer is the menu's.
    if (origin == Origin::Menu)
      checking_ = Origin::Menu;
    return;
  }
  if (downloading_ || installThread_) {
    // Asking again shows the update under way rather than nothing.
    if (origin == Origin::Menu)
      ui_.bringForward();
    return;
  }
  checking_ = origin;
  if (!Updater_->checkForUpdateInformation())
    checking_.reset();
}

void Updater::found(const AppcastItem &item) {
  const Origin origin = checking_.value_or(Origin::Menu);
  checking_.reset();
  // Skipping concerns the checks nobody asked for; asking from the menu shows
  // the update anyway.
  if (origin == Origin::StartUp &&
      SkippedVersion::read(hooks_.skippedVersionFile()) == item.version) {
    emit finished();
    return;
  }
  if (hold_) {
    waiting_ = item;
    return;
  }
  offerNow(item);
}

void Updater::offerNow(const AppcastItem &item) {
  switch (ui_.offer(offerOf(item, hooks_.runningVersion()))) {
  case OfferAnswer::SkipVersion:
    if (!SkippedVersion::write(hooks_.skippedVersionFile(), item.version))
      qCWarning(updaterEvents) << "could not remember the skipped version in"
                               << hooks_.skippedVersionFile();
    emit finished();
    return;
  case OfferAnswer::RemindLater:
    emit finished();
    return;
  case OfferAnswer::InstallNow:
    break;
  }
  downloading_ = true;
  ui_.downloadStarted([this] {
    if (Updater_)
      Updater_->cancel();
  });
  // The archive goes to disk as it arrives, in a folder of its own.
  const QString temporary = QDir::tempPath();
  int error = 0;
  staging_ = StagingFolder::create(temporary, error);
  if (!staging_) {
    // Said as the engine says a failed write of the archive.
    const HttpsTransfer::Failure why = writeFailure(error, temporary);
    failed(why.error, why.detail);
    return;
  }
  if (!Updater_->downloadUpdate(staging_->path())) {
    downloading_ = false;
    staging_.reset();
    ui_.downloadEnded();
    emit finished();
  }
}

void Updater::notFound() {
  const Origin origin = checking_.value_or(Origin::Menu);
  checking_.reset();
  if (origin == Origin::Menu)
    tell(UpdateText(UpdateTxt::UpToDate).arg(hooks_.runningVersion()));
  emit finished();
}

void Updater::failed(UpdateError error, const QString &detail) {
  qCWarning(updaterEvents).noquote() << "update failed:" << withDetail(describe(error), detail);
  if (downloading_) {
    downloading_ = false;
    // The user knows the temporary folder, not the one made in it.
    const QString where =
        staging_ && detail == staging_->path() ? QFileInfo(detail).absolutePath() : detail;
    staging_.reset();
    ui_.downloadEnded();
    if (error != UpdateError::Cancelled)
      tell(UpdateText(UpdateTxt::DownloadFailed).arg(reasonOf(error, where)));
  } else {
    const Origin origin = checking_.value_or(Origin::Menu);
    checking_.reset();
    if (origin == Origin::Menu && error != UpdateError::Cancelled)
      tell(UpdateText(UpdateTxt::CheckFailed).arg(reasonOf(error, detail)));
  }
  emit finished();
}

void Updater::archiveVerified(const AppcastItem &item, const QString &path) {
  downloading_ = false;
  if (const QString root = relocatableRoot(hooks_.executablePath()); !root.isEmpty())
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
      emit finished();
      hooks_.quit();
      return;
    }
    ui_.downloadEnded();
    staging_.reset();
    const QString why = describe(*result);
    qCWarning(updaterEvents).noquote() << "installation failed, the program is unchanged:" << why;
    tell(UpdateText(UpdateTxt::InstallFailed).arg(why));
    emit finished();
  });
  ui_.installStarted();
  installThread_->start();
}

void Updater::saveForUser(const QString &archivePath) {
  ui_.downloadEnded();
  const SavedArchive saved =
      saveToDownloads(archivePath, QFileInfo(archivePath).fileName(), hooks_.productsPage());
  // The copy in the downloads folder is the one the user keeps.
  staging_.reset();
  if (saved.ok())
    tell(UpdateText(UpdateTxt::SavedArchive)
             .arg(QDir::toNativeSeparators(saved.path), saved.productsPage.toString()));
  else
    tell(UpdateText(UpdateTxt::SaveFailed).arg(withDetail(describe(saved.error), saved.detail)));
  emit finished();
}

void Updater::tell(const QString &text) {
  msgBox_.plain(text);
}
