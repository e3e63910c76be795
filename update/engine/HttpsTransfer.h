#pragma once

#include "update/engine/UpdateError.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QSslConfiguration;

// One GET over https into memory. Redirects are followed only to https
// addresses; a body longer than `limit` is cut off with `overLimit`; a
// transfer with no progress for the stall time out ends with Timeout.
// Reports once, through `done`, then stays quiet.
class HttpsTransfer : public QObject {
  Q_OBJECT
public:
  struct Request {
    QUrl address;
    qint64 limit = 0;
    UpdateError overLimit = UpdateError::NetworkFailure;
    std::chrono::milliseconds stallTimeout{};
    const QSslConfiguration *tls = nullptr;
  };
  struct Outcome {
    std::optional<UpdateError> error;
    QString detail;
    QByteArray body;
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
  void finish(Outcome outcome);

  Request request_;
  std::function<void(qint64, qint64)> progress_;
  std::function<void(Outcome)> done_;
  QPointer<QNetworkReply> reply_;
  QTimer stall_;
  QByteArray body_;
  bool finished_ = false;
};
