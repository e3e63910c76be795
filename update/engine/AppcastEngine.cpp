#include "update/engine/AppcastEngine.h"

#include "update/engine/AppcastParser.h"
#include "update/engine/Ed25519.h"
#include "update/engine/HttpsTransfer.h"
#include "update/engine/VersionOrder.h"

#include <QNetworkAccessManager>
#include <QTimer>

AppcastEngine::AppcastEngine(EngineConfig config, UpdateListener &listener, QObject *parent)
    : QObject(parent), config_(std::move(config)), listener_(listener),
      publicKey_(Ed25519::decode(config_.publicKey, Ed25519::PublicKeySize)),
      network_(new QNetworkAccessManager(this)) {
  // Nothing is kept between checks: no cookies, no cache, no credentials.
  network_->setCookieJar(nullptr);
}

AppcastEngine::~AppcastEngine() = default;

bool AppcastEngine::loaded() const {
  return publicKey_.has_value() && isHttpsAddress(config_.feedUrl);
}

bool AppcastEngine::checkForUpdateInformation() {
  if (busy())
    return false;
  found_.reset();
  if (!publicKey_ || config_.feedUrl.isEmpty())
    fail(UpdateError::NotConfigured);
  else
    start(config_.feedUrl, config_.feedCap, UpdateError::FeedTooLarge,
          &AppcastEngine::feedReceived);
  return true;
}

bool AppcastEngine::downloadUpdate() {
  if (busy())
    return false;
  if (!found_) {
    fail(UpdateError::NoUpdateChosen);
    return true;
  }
  // The length was checked against the cap when the item was chosen; a body
  // of even one byte more is not the announced archive.
  start(QUrl(found_->enclosureUrl), found_->length, UpdateError::LengthMismatch,
        &AppcastEngine::archiveReceived);
  return true;
}

void AppcastEngine::cancel() {
  if (transfer_)
    transfer_->cancel();
}

void AppcastEngine::start(const QUrl &address, qint64 limit, UpdateError overLimit,
                          void (AppcastEngine::*received)(const QByteArray &)) {
  const HttpsTransfer::Request request{address, limit, overLimit, config_.stallTimeout,
                                       config_.tls ? &*config_.tls : nullptr};
  const bool isDownload = received == &AppcastEngine::archiveReceived;
  transfer_ = new HttpsTransfer(
      *network_, request,
      [this, isDownload](qint64 got, qint64 total) {
        if (isDownload)
          listener_.downloadProgress(got, total);
      },
      [this, received](HttpsTransfer::Outcome outcome) {
        // The transfer is done with once it has reported.
        transfer_.data()->deleteLater();
        transfer_.clear();
        if (outcome.error)
          fail(*outcome.error, outcome.detail);
        else
          (this->*received)(outcome.body);
      },
      this);
}

void AppcastEngine::feedReceived(const QByteArray &bytes) {
  const ParsedAppcast parsed = parseAppcast(bytes);
  if (parsed.error) {
    fail(*parsed.error);
    return;
  }
  listener_.didFinishLoadingAppcast(parsed.appcast);
  const UpdateChoice choice = chooseUpdate(parsed.appcast, config_.runningVersion, config_.os);
  if (!choice.anyForSystem) {
    fail(UpdateError::NoItemForSystem);
    return;
  }
  if (!choice.newest) {
    listener_.updaterDidNotFindUpdate();
    return;
  }
  if (const auto error = refusal(*choice.newest)) {
    fail(*error);
    return;
  }
  found_ = choice.newest;
  listener_.didFindValidUpdate(*found_);
}

// What makes an item unusable before a byte of its archive is fetched.
std::optional<UpdateError> AppcastEngine::refusal(const AppcastItem &item) const {
  if (!isHttpsAddress(QUrl(item.enclosureUrl)))
    return UpdateError::NotHttps;
  if (item.length <= 0)
    return UpdateError::MalformedItem;
  if (item.length > config_.archiveCap)
    return UpdateError::ArchiveTooLarge;
  if (item.edSignature.isEmpty())
    return UpdateError::MissingSignature;
  if (!Ed25519::decode(item.edSignature, Ed25519::SignatureSize))
    return UpdateError::MalformedSignature;
  return std::nullopt;
}

void AppcastEngine::archiveReceived(const QByteArray &bytes) {
  const AppcastItem item = *found_;
  if (bytes.size() != item.length) {
    fail(UpdateError::LengthMismatch);
    return;
  }
  const auto signature = Ed25519::decode(item.edSignature, Ed25519::SignatureSize);
  if (!signature || !Ed25519::verify(*publicKey_, *signature, bytes)) {
    fail(UpdateError::BadSignature);
    return;
  }
  listener_.willInstallUpdate(item, bytes);
}

void AppcastEngine::fail(UpdateError error, const QString &detail) {
  listener_.didFail(error, detail);
}
