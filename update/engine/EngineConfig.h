#pragma once

#include "update/engine/Appcast.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

namespace UpdateLimits {
constexpr qint64 FeedCap = 1 << 20;        // a feed is a few kilobytes
constexpr qint64 ArchiveCap = 256LL << 20; // written to disk as it arrives
constexpr std::chrono::milliseconds StallTimeout{30'000};
// A feed arrives whole in this time or not at all: a server that sends a byte
// now and then keeps the stall timer quiet for ever.
constexpr std::chrono::milliseconds FeedDeadline{60'000};
// An archive arrives at least this fast on average over the window, or the
// server counts as unreachable.
constexpr std::chrono::milliseconds RateWindow{30'000};
constexpr qint64 MinimumRate = 1024; // bytes per second
// However it trickles, an archive arrives whole within this allowance and
// its announced length at the overall rate: a 256 MiB archive within two
// and a half hours, a 20 MiB one within twenty minutes.
constexpr std::chrono::milliseconds ArchiveAllowance{10 * 60'000};
constexpr qint64 OverallRate = 32 * 1024; // bytes per second
constexpr int MaxRedirects = 5;
} // namespace UpdateLimits

// What the engine needs to know; the program builds it from its build
// settings, tests from their own server.
struct EngineConfig {
  QUrl feedUrl;
  QString publicKey;         // base64 of the 32-byte Ed25519 public key: feeds and archives
  QList<int> runningVersion; // major, minor, patch, build
  QString os = QString::fromUtf16(ThisSystem);
  // PEM certificates trusted instead of the system's authorities (a test's
  // own); empty: the system's certificate authorities, as a browser trusts
  // them.
  QByteArray trustedCertificates;
  std::chrono::milliseconds stallTimeout = UpdateLimits::StallTimeout;
  std::chrono::milliseconds feedDeadline = UpdateLimits::FeedDeadline;
  std::chrono::milliseconds rateWindow = UpdateLimits::RateWindow;
  qint64 minimumRate = UpdateLimits::MinimumRate;
  std::chrono::milliseconds archiveAllowance = UpdateLimits::ArchiveAllowance;
  qint64 overallRate = UpdateLimits::OverallRate;
  qint64 feedCap = UpdateLimits::FeedCap;
  qint64 archiveCap = UpdateLimits::ArchiveCap;
  // The time a feed's expiry is compared with.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
};

// The time an archive of `length` bytes has, in all, to arrive.
std::chrono::milliseconds archiveDeadline(const EngineConfig &config, qint64 length);

// An address the engine may fetch: https with a host.
bool isHttpsAddress(const QUrl &address);
