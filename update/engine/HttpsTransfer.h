#pragma once

#include "update/engine/UpdateError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

// One GET over https, into memory or through a sink. Redirects are followed
// only to https addresses; a body longer than `limit` is cut off with
// `overLimit`. Every transfer has an end in time: no progress for the stall
// time ends it with Timeout, a deadline (when given) with `overDeadline`,
// and a rate floor (when given) with TooSlow once the bytes of the last
// window, averaged, fall below it. Reports once, through `done`, from the
// event loop, then stays quiet.
//
// The network library behind it belongs to the update module: the program
// starts without it and loads it at its first transfer.
class HttpsTransfer : public QObject {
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
    // PEM certificates trusted instead of the system's authorities; empty:
    // the system's.
    QByteArray trustedCertificates;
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
  using Progress = std::function<void(qint64, qint64)>;
  using Done = std::function<void(Outcome)>;

  // Starts a transfer, a child of `owner`. The owner's transfers share one
  // network access, made at its first one: no connection, cookie or cache
  // outlives the owner or passes to another.
  static HttpsTransfer *start(QObject &owner, const Request &request, Progress progress, Done done);

  // Ends the transfer with Cancelled (nothing when it has already ended).
  virtual void cancel() = 0;

protected:
  using QObject::QObject;
};
