/*
 * Runs an update check and then the download of the release it finds, one transfer at a time.
 * checkForUpdateInformation fetches the feed into memory; feedReceived opens it, picks the newest
 * item and decodes that item's signature, keeping it in found_ and foundSignature_. downloadUpdate
 * needs found_ and streams the archive into an ArchiveFile; archiveReceived checks its length,
 * closes it, verifies the file on disk and commits it. start holds transfer_, whose presence makes
 * busy() true, and its done callback sends every failure to fail and every success to the step
 * that follows.
 */
#include "update/engine/AppcastEngine.h"

#include "update/engine/AppcastParser.h"
#include "update/engine/ArchiveFile.h"
#include "update/engine/Ed25519.h"
#include "update/engine/FeedSignature.h"
#include "update/engine/HttpsTransfer.h"
#include "update/engine/VersionOrder.h"

#include <QTimer>

namespace {
constexpr auto FallbackArchiveName = "skirmora-update.tar.gz";
// Longer enclosure names fall back to the fixed name.
constexpr qsizetype MaxArchiveName = 128;
} // namespace

// Keeps a name only if it has no leading dot and only letters, digits, dots, dashes and
// underscores, so "update.tar.gz" is kept and ".hidden" or a name with a space gets the fixed one;
// isLetterOrNumber also admits non-ASCII letters.
QString archiveFileName(const AppcastItem &item) {
  const QString name = QUrl(item.enclosureUrl).fileName();
  const bool plain = !name.isEmpty() && !name.startsWith(QLatin1Char('.')) &&
                     name.size() <= MaxArchiveName &&
                     std::all_of(name.begin(), name.end(), [](QChar c) {
                       return c.isLetterOrNumber() || c == QLatin1Char('.') ||
                              c == QLatin1Char('-') || c == QLatin1Char('_');
                     });
  return plain ? name : QString::fromLatin1(FallbackArchiveName);
}

AppcastEngine::AppcastEngine(EngineConfig config, QObject *parent)
    : QObject(parent), config_(std::move(config)),
      publicKey_(Ed25519::decode(config_.publicKey, Ed25519::PublicKeySize)) {}

AppcastEngine::~AppcastEngine() = default;

bool AppcastEngine::loaded() const {
  return publicKey_.has_value() && isHttpsAddress(config_.feedUrl);
}

bool AppcastEngine::checkForUpdateInformation() {
  if (busy())
    return false;
  // Cleared first, so a check that fails leaves nothing to download.
  found_.reset();
  if (!publicKey_ || config_.feedUrl.isEmpty()) {
    fail(UpdateError::NotConfigured);
    return true;
  }
  HttpsTransfer::Request request = transferTo(config_.feedUrl);
  request.limit = config_.feedCap;
  request.overLimit = UpdateError::FeedTooLarge;
  request.deadline = config_.feedDeadline;
  start(std::move(request), false,
        [this](const HttpsTransfer::Outcome &outcome) { feedReceived(outcome.body); });
  return true;
}

bool AppcastEngine::downloadUpdate(const QString &folder) {
  if (busy())
    return false;
  if (!found_) {
    fail(UpdateError::NoUpdateChosen);
    return true;
  }
  // The file is opened before any request, so a folder that cannot be written fails at once,
  // without a transfer.
  archive_ = std::make_unique<ArchiveFile>(folder, archiveFileName(*found_));
  if (const auto failure = archive_->open()) {
    archive_.reset();
    fail(failure->error, failure->detail);
    return true;
  }
  // The length was checked against the cap when the item was chosen; a body
  // of even one byte more is not the announced archive.
  HttpsTransfer::Request request = transferTo(QUrl(found_->enclosureUrl));
  // Fewer bytes than announced are caught in archiveReceived; one byte more ends the transfer
  // here.
  request.limit = found_->length;
  request.overLimit = UpdateError::LengthMismatch;
  request.rateWindow = config_.rateWindow;
  request.minimumRate = config_.minimumRate;
  // Above the floor, slowly enough, an archive could take days.
  request.deadline = archiveDeadline(config_, found_->length);
  request.overDeadline = UpdateError::TooSlow;
  // Each chunk goes straight to the file; a failed write ends the transfer with the file's own
  // error.
  request.sink = [this](QByteArrayView bytes) { return archive_->write(bytes); };
  start(std::move(request), true, [this](const HttpsTransfer::Outcome &) { archiveReceived(); });
  return true;
}

void AppcastEngine::cancel() {
  if (transfer_)
    transfer_->cancel();
}

HttpsTransfer::Request AppcastEngine::transferTo(const QUrl &address) const {
  HttpsTransfer::Request request;
  request.address = address;
  request.stallTimeout = config_.stallTimeout;
  request.trustedCertificates = config_.trustedCertificates;
  return request;
}

void AppcastEngine::start(HttpsTransfer::Request request, bool isDownload,
                          std::function<void(const HttpsTransfer::Outcome &)> received) {
  // transfer_ is set only after start returns, so this relies on the transfer reporting from the
  // event loop and never inside start.
  transfer_ = HttpsTransfer::start(
      *this, request,
      [this, isDownload](qint64 got, qint64 total) {
        if (isDownload)
          emit downloadProgress(got, total);
      },
      [this, received = std::move(received)](HttpsTransfer::Outcome outcome) {
        // The transfer is done with once it has reported.
        transfer_.data()->deleteLater();
        // Cleared before the result is handled, so busy() is already false and a slot on
        // didFindValidUpdate can call downloadUpdate right away; deleteLater is used because the
        // transfer is still on the call stack.
        transfer_.clear();
        if (outcome.error) {
          archive_.reset();
          fail(*outcome.error, outcome.detail);
        } else {
          received(outcome);
        }
      });
}

void AppcastEngine::feedReceived(const QByteArray &bytes) {
  // Nothing of the feed is read before its signature is checked.
  const ParsedAppcast parsed = openFeed(bytes, *publicKey_, config_.now(), config_.os);
  if (parsed.error) {
    fail(*parsed.error);
    return;
  }
  emit didFinishLoadingAppcast(parsed.appcast);
  const UpdateChoice choice = chooseUpdate(parsed.appcast, config_.runningVersion, config_.os);
  // An item with no archive for this system is an error, unlike a feed with nothing newer.
  if (!choice.anyForSystem) {
    fail(UpdateError::NoItemForSystem);
    return;
  }
  if (!choice.newest) {
    emit updaterDidNotFindUpdate();
    return;
  }
  const std::variant<QByteArray, UpdateError> signature = signatureOf(*choice.newest);
  if (const auto *error = std::get_if<UpdateError>(&signature)) {
    fail(*error);
    return;
  }
  // found_ is set only after every check has passed.
  found_ = choice.newest;
  foundSignature_ = std::get<QByteArray>(signature);
  emit didFindValidUpdate(*found_);
}

std::variant<QByteArray, UpdateError> AppcastEngine::signatureOf(const AppcastItem &item) const {
  // Checked in this order, so an item with several faults reports the first one.
  if (!isHttpsAddress(QUrl(item.enclosureUrl)))
    return UpdateError::NotHttps;
  if (item.length <= 0)
    return UpdateError::MalformedItem;
  if (item.length > config_.archiveCap)
    return UpdateError::ArchiveTooLarge;
  if (item.edSignature.isEmpty())
    return UpdateError::MissingSignature;
  std::optional<QByteArray> signature = Ed25519::decode(item.edSignature, Ed25519::SignatureSize);
  if (!signature)
    return UpdateError::MalformedSignature;
  return *std::move(signature);
}

void AppcastEngine::archiveReceived() {
  const AppcastItem item = *found_;
  // Taken out of archive_ so the file is released whatever the result; found_ stays, so the
  // download can be started again.
  const std::unique_ptr<ArchiveFile> archive = std::move(archive_);
  if (archive->size() != item.length) {
    fail(UpdateError::LengthMismatch);
    return;
  }
  if (const auto failure = archive->close()) {
    fail(failure->error, failure->detail);
    return;
  }
  // Read back from the disk: what is verified is what will be unpacked.
  if (!fileMatches(archive->partialPath(), item.length, *publicKey_, foundSignature_)) {
    fail(UpdateError::BadSignature);
    return;
  }
  // An empty path means the file could not be moved into place.
  const QString path = archive->commit();
  if (path.isEmpty()) {
    fail(UpdateError::WriteFailed, archive->partialPath());
    return;
  }
  emit willInstallUpdate(item, path);
}

void AppcastEngine::fail(UpdateError error, const QString &detail) {
  // Only emits the signal; every caller returns right after it.
  emit didFail(error, detail);
}
