#pragma once

#include "update/engine/UpdateError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QSslConfiguration;

// One GET over https, into memory or through a sink. Redirects are followed
// only to https addresses; a body longer than `limit` is cut off with
// `overLimit`. Every transfer has an end in time: no progress for the stall
// time ends it with Timeout, a deadline (when given) with `overDeadline`,
// and a rate floor (when given) with TooSlow once the bytes of the last
// window, averaged, fall below it. Reports once, through `done`, then stays
// quiet.
class HttpsTransfer : public QObject {
  Q_OBJECT
public:
  struct Failure {
    UpdateError error;
    QString detail;
  };
  // Takes the body's bytes as they arrive; a failure ends the transfer.
  using Sink = std::function<std::optional<Failure>(QByteArrayView)>;

  struct Request {
    QUrl address;
    qint64 limit = 0;
    UpdateError overLimit = UpdateError::NetworkFailure;
    std::chrono::milliseconds stallTimeout{};
    const QSslConfiguration *tls = nullptr;
    std::chrono::milliseconds deadline{}; // zero: none
    UpdateError overDeadline = UpdateError::DeadlineExceeded;
    std::chrono::milliseconds rateWindow{};
    qint64 minimumRate = 0; // bytes per second; zero: no floor
    Sink sink;              // none: the body is collected in the outcome
  };
  struct Outcome {
    std::optional<UpdateError> error;
    QString detail;
    QByteArray body; // empty when a sink took the bytes
  };

  HttpsTransfer(QNetworkAccessManager &manager, const Request &request,
                std::function<void(qint64, qint64)> progress, std::function<void(Outcome)> done,
                QObject *parent = nullptr);
  ~HttpsTransfer() override;

  // Ends the transfer with Cancelled (nothing when it has already ended).
  void cancel();

private:
  void onReadyRead();
  void onProgress(qint64 received, qint64 total);
  void onRedirected(const QUrl &target);
  void onFinished();
  void checkRate();
  void finish(Outcome outcome);

  Request request_;
  std::function<void(qint64, qint64)> progress_;
  std::function<void(Outcome)> done_;
  QPointer<QNetworkReply> reply_;
  QTimer stall_;
  QTimer deadline_;
  QTimer rate_;
  QElapsedTimer clock_;
  // (milliseconds since the start, bytes received then), oldest first, no
  // older than one window.
  std::deque<std::pair<qint64, qint64>> samples_;
  QByteArray body_;
  qint64 received_ = 0;
  bool finished_ = false;
};
