/*
 * Downloads one resource over HTTPS with Qt's network access and reports its outcome through the
 * done callback at most once. HttpsTransfer::start finds or creates the owner's network manager
 * and builds a QtNetworkTransfer. The constructor sets up the request, connects the reply's
 * signals and starts the stall, deadline and rate timers. The reply's handlers check the size cap,
 * redirects and speed, and pass bytes to the request's sink or into body_. finish is the one exit:
 * it sets finished_, stops the timers, cuts off and aborts the reply, and then calls done_, so
 * every handler returns at once afterwards.
 */
#include "update/backend/QtNetworkTransfer.h"

#include "update/engine/EngineConfig.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace {
// Only these four Qt errors get their own update error; every other reply error becomes
// NetworkFailure, with Qt's error text as the detail.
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

// How often the rate is looked at, as a share of its window.
constexpr int RateSamplesPerWindow = 10;
// Keeps the rate check from running too often on short windows: a 50 ms window would give 5 ms
// ticks, which are raised to 10 ms.
constexpr std::chrono::milliseconds ShortestRateTick{10};
} // namespace

HttpsTransfer *HttpsTransfer::start(QObject &owner, const Request &request, Progress progress,
                                    Done done) {
  // Only direct children are searched, so all transfers started for one owner share a single
  // manager; the first call creates it, owned by the owner.
  auto *manager = owner.findChild<QNetworkAccessManager *>(QString(), Qt::FindDirectChildrenOnly);
  if (!manager) {
    manager = new QNetworkAccessManager(&owner);
    // Nothing is kept between checks: no cookies, no cache, no credentials.
    manager->setCookieJar(nullptr);
  }
  // The owner is the parent, so a transfer that is never deleted earlier goes away with the owner.
  return new QtNetworkTransfer(*manager, request, std::move(progress), std::move(done), &owner);
}

QtNetworkTransfer::QtNetworkTransfer(QNetworkAccessManager &manager, const Request &request,
                                     Progress progress, Done done, QObject *parent)
    : HttpsTransfer(parent), request_(request), progress_(std::move(progress)),
      done_(std::move(done)) {
  // The stall timer fires once; it is restarted on every chunk, progress report and allowed
  // redirect, so it fires only after stallTimeout with no activity.
  stall_.setSingleShot(true);
  stall_.setInterval(request_.stallTimeout);
  connect(&stall_, &QTimer::timeout, this, [this] { finish({UpdateError::Timeout, {}, {}}); });

  if (!isHttpsAddress(request_.address)) {
    // Reported from the event loop, like every other outcome.
    QTimer::singleShot(0, this, [this] { finish({UpdateError::NotHttps, {}, {}}); });
    // Without a reply no timers run, so the deferred NotHttps is the only outcome.
    return;
  }
  QNetworkRequest get(request_.address);
  // With this policy Qt waits for redirectAllowed, so onRedirected can check each hop before it is
  // followed.
  get.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::UserVerifiedRedirectPolicy);
  get.setMaximumRedirectsAllowed(UpdateLimits::MaxRedirects);
  // The bytes as stored: the length and the signature are of those, and no
  // decompression can inflate them past the cap.
  get.setRawHeader("Accept-Encoding", "identity");
  // An empty list keeps Qt's default set of trusted authorities.
  if (!request_.trustedCertificates.isEmpty()) {
    // Certificates that do not parse trust nothing: the handshake fails.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromData(request_.trustedCertificates, QSsl::Pem));
    get.setSslConfiguration(tls);
  }
  reply_ = manager.get(get);
  // The reply is deleted with the transfer; reply_ is a QPointer, so it becomes null if the reply
  // is deleted first.
  reply_->setParent(this);
  connect(reply_, &QNetworkReply::readyRead, this, &QtNetworkTransfer::onReadyRead);
  connect(reply_, &QNetworkReply::downloadProgress, this, &QtNetworkTransfer::onProgress);
  connect(reply_, &QNetworkReply::redirected, this, &QtNetworkTransfer::onRedirected);
  connect(reply_, &QNetworkReply::finished, this, &QtNetworkTransfer::onFinished);
  stall_.start();
  // clock_ is the time base of the rate samples, so it starts together with the request.
  clock_.start();
  if (request_.deadline.count() > 0) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
      // The seconds are integer-divided: a 2500 ms deadline is reported as 2 s.
      finish({request_.overDeadline,
              QStringLiteral("%1 bytes, not whole after %2 s")
                  .arg(received_)
                  .arg(request_.deadline.count() / 1000),
              {}});
    });
    deadline_.start(request_.deadline);
  }
  if (request_.minimumRate > 0 && request_.rateWindow.count() > 0) {
    // A (0, 0) sample makes the first window count from the start of the request.
    samples_.emplace_back(0, 0);
    connect(&rate_, &QTimer::timeout, this, &QtNetworkTransfer::checkRate);
    // A 30 s window gives a check every 3 s.
    rate_.start(std::max(ShortestRateTick, request_.rateWindow / RateSamplesPerWindow));
  }
}

QtNetworkTransfer::~QtNetworkTransfer() {
  // Set first so that any handler reached by the abort returns at once; the destructor never calls
  // done_.
  finished_ = true;
  if (reply_)
    reply_->abort();
}

void QtNetworkTransfer::cancel() {
  // Does nothing once an outcome has been reported, since finish is guarded.
  finish({UpdateError::Cancelled, {}, {}});
}

void QtNetworkTransfer::onReadyRead() {
  if (finished_)
    return;
  stall_.start();
  // One byte more than the limit is enough to know it is exceeded.
  const QByteArray chunk = reply_->read(request_.limit + 1 - received_);
  received_ += chunk.size();
  if (received_ > request_.limit) {
    finish({request_.overLimit, {}, {}});
    return;
  }
  // Without a sink the whole body is kept in memory for the outcome; with one, nothing is kept and
  // the outcome's body stays empty.
  if (!request_.sink) {
    body_ += chunk;
    return;
  }
  if (const std::optional<Failure> failure = request_.sink(chunk))
    finish({failure->error, failure->detail, {}});
}

void QtNetworkTransfer::onProgress(qint64 received, qint64 total) {
  if (finished_)
    return;
  stall_.start();
  // A length announced above the cap fails before the body arrives; an unknown total of -1 passes.
  if (total > request_.limit) {
    finish({request_.overLimit, {}, {}});
    return;
  }
  if (progress_)
    progress_(received, total);
}

// The average over the last window, once a whole window has passed; the
// first one includes the connection and the server's first answer.
void QtNetworkTransfer::checkRate() {
  if (finished_)
    return;
  const qint64 now = clock_.elapsed();
  const qint64 window = request_.rateWindow.count();
  samples_.emplace_back(now, received_);
  // Drops the oldest sample while the next one is already a window old, so the front is the newest
  // sample at least a window back. With a 1000 ms window and samples every 100 ms, at 1100 ms the
  // front is the 100 ms sample.
  while (samples_.size() > 1 && samples_[1].first <= now - window)
    samples_.pop_front();
  const auto [then, receivedThen] = samples_.front();
  if (now - then < window)
    return;
  // minimumRate is per second and the span in milliseconds: at 1000 per second over 1000 ms, at
  // least 1000 bytes must have arrived.
  const qint64 floor = request_.minimumRate * (now - then) / 1000;
  if (received_ - receivedThen < floor)
    finish({UpdateError::TooSlow,
            QStringLiteral("%1 bytes in %2 ms").arg(received_ - receivedThen).arg(now - then),
            {}});
}

void QtNetworkTransfer::onRedirected(const QUrl &target) {
  if (finished_)
    return;
  if (!isHttpsAddress(target)) {
    finish({UpdateError::InsecureRedirect, target.toString(), {}});
    return;
  }
  stall_.start();
  // Without this signal the reply would not follow the redirect.
  emit reply_->redirectAllowed();
}

void QtNetworkTransfer::onFinished() {
  if (finished_)
    return;
  if (reply_->error() != QNetworkReply::NoError) {
    finish({errorOf(reply_->error()), reply_->errorString(), {}});
    return;
  }
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Any status other than 200, such as 206 or 304, is a failure.
  if (status != 200) {
    finish({UpdateError::NetworkFailure, QStringLiteral("HTTP status %1").arg(status), {}});
    return;
  }
  // Reads what is left in the reply; this can itself end the transfer on the cap or a sink
  // failure, hence the check before reporting success.
  onReadyRead();
  if (!finished_)
    finish({std::nullopt, {}, std::move(body_)});
}

void QtNetworkTransfer::finish(Outcome outcome) {
  if (finished_)
    return;
  finished_ = true;
  stall_.stop();
  deadline_.stop();
  rate_.stop();
  if (reply_) {
    // Disconnecting first keeps the abort's own signals away from the handlers.
    reply_->disconnect(this);
    reply_->abort();
  }
  // Called last, with all state settled, because the callback may schedule this object's deletion.
  if (done_)
    done_(std::move(outcome));
}
