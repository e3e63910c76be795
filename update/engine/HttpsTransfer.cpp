/*
 * Runs one https GET through a QNetworkAccessManager, collecting the body in memory up to the
 * request's limit, and reports one Outcome through done. Every ending passes through finish, which
 * sets finished_, stops the stall timer, detaches and aborts the reply, then calls done; each slot
 * returns at once once finished_ is set. The stall timer restarts on data, progress and each
 * allowed redirect.
 */
#include "update/engine/HttpsTransfer.h"

#include "update/engine/EngineConfig.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
UpdateError errorOf(QNetworkReply::NetworkError error) {
  switch (error) {
  case QNetworkReply::SslHandshakeFailedError:
    return UpdateError::TlsFailure;
  case QNetworkReply::TooManyRedirectsError:
    return UpdateError::TooManyRedirects;
  case QNetworkReply::InsecureRedirectError:
    return UpdateError::InsecureRedirect;
  case QNetworkReply::ProtocolUnknownError:
    return UpdateError::NotHttps;
  default:
    return UpdateError::NetworkFailure;
  }
}
} // namespace

HttpsTransfer::HttpsTransfer(QNetworkAccessManager &manager, const Request &request,
                             std::function<void(qint64, qint64)> progress,
                             std::function<void(Outcome)> done, QObject *parent)
    : QObject(parent), request_(request), progress_(std::move(progress)), done_(std::move(done)) {
  stall_.setSingleShot(true);
  stall_.setInterval(request_.stallTimeout);
  connect(&stall_, &QTimer::timeout, this, [this] { finish({UpdateError::Timeout, {}, {}}); });

  if (!isHttpsAddress(request_.address)) {
    // Reported from the event loop, like every other outcome.
    QTimer::singleShot(0, this, [this] { finish({UpdateError::NotHttps, {}, {}}); });
    return;
  }
  QNetworkRequest get(request_.address);
  // Under this policy the reply waits for redirectAllowed, which onRedirected emits only for an
  // https target.
  get.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::UserVerifiedRedirectPolicy);
  get.setMaximumRedirectsAllowed(UpdateLimits::MaxRedirects);
  // The bytes as stored: the length and the signature are of those, and no
  // decompression can inflate them past the cap.
  get.setRawHeader("Accept-Encoding", "identity");
  if (request_.tls)
    get.setSslConfiguration(*request_.tls);
  reply_ = manager.get(get);
  reply_->setParent(this);
  connect(reply_, &QNetworkReply::readyRead, this, &HttpsTransfer::onReadyRead);
  connect(reply_, &QNetworkReply::downloadProgress, this, &HttpsTransfer::onProgress);
  connect(reply_, &QNetworkReply::redirected, this, &HttpsTransfer::onRedirected);
  connect(reply_, &QNetworkReply::finished, this, &HttpsTransfer::onFinished);
  stall_.start();
}

HttpsTransfer::~HttpsTransfer() {
  // Set before the abort, whose finished signal would otherwise reach onFinished and call done
  // from the destructor.
  finished_ = true;
  if (reply_)
    reply_->abort();
}

void HttpsTransfer::cancel() {
  finish({UpdateError::Cancelled, {}, {}});
}

void HttpsTransfer::onReadyRead() {
  if (finished_)
    return;
  stall_.start();
  // One byte more than the limit is enough to know it is exceeded.
  body_ += reply_->read(request_.limit + 1 - body_.size());
  if (body_.size() > request_.limit)
    finish({request_.overLimit, {}, {}});
}

void HttpsTransfer::onProgress(qint64 received, qint64 total) {
  if (finished_)
    return;
  stall_.start();
  // An announced total above the limit ends the transfer before the bytes arrive; an unknown
  // total, -1, passes.
  if (total > request_.limit) {
    finish({request_.overLimit, {}, {}});
    return;
  }
  if (progress_)
    progress_(received, total);
}

void HttpsTransfer::onRedirected(const QUrl &target) {
  if (finished_)
    return;
  if (!isHttpsAddress(target)) {
    finish({UpdateError::InsecureRedirect, target.toString(), {}});
    return;
  }
  stall_.start();
  emit reply_->redirectAllowed();
}

void HttpsTransfer::onFinished() {
  if (finished_)
    return;
  if (reply_->error() != QNetworkReply::NoError) {
    finish({errorOf(reply_->error()), reply_->errorString(), {}});
    return;
  }
  // A missing status reads as 0 and fails like any status other than 200.
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 200) {
    finish({UpdateError::NetworkFailure, QStringLiteral("HTTP status %1").arg(status), {}});
    return;
  }
  // Drains bytes still buffered, which can itself end the transfer with overLimit, hence the check
  // that follows.
  onReadyRead();
  if (!finished_)
    finish({std::nullopt, {}, std::move(body_)});
}

void HttpsTransfer::finish(Outcome outcome) {
  if (finished_)
    return;
  finished_ = true;
  stall_.stop();
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
  }
  if (done_)
    done_(std::move(outcome));
}
