#pragma once

#include "update/engine/HttpsTransfer.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <deque>

class QNetworkAccessManager;
class QNetworkReply;

// The transfer over Qt's network access.
class QtNetworkTransfer final : public HttpsTransfer {
public:
  QtNetworkTransfer(QNetworkAccessManager &manager, const Request &request, Progress progress,
                    Done done, QObject *parent);
  ~QtNetworkTransfer() override;

  void cancel() override;

private:
  void onReadyRead();
  void onProgress(qint64 received, qint64 total);
  void onRedirected(const QUrl &target);
  void onFinished();
  void checkRate();
  void finish(Outcome outcome);

  Request request_;
  Progress progress_;
  Done done_;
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
