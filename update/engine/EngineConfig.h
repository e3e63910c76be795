#pragma once

#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace UpdateLimits {
constexpr qint64 FeedCap = 1 << 20;        // a feed is a few kilobytes
constexpr qint64 ArchiveCap = 256LL << 20; // held in memory to be verified whole
constexpr std::chrono::milliseconds StallTimeout{30'000};
constexpr int MaxRedirects = 5;
} // namespace UpdateLimits

// What the engine needs to know; the program builds it from its build
// settings, tests from their own server.
struct EngineConfig {
  QUrl feedUrl;
  QString publicKey;         // base64 of the 32-byte Ed25519 public key
  QList<int> runningVersion; // major, minor, patch, build
  QString os = QStringLiteral("linux");
  // None: the system's certificate authorities, as a browser trusts them.
  std::optional<QSslConfiguration> tls;
  std::chrono::milliseconds stallTimeout = UpdateLimits::StallTimeout;
  qint64 feedCap = UpdateLimits::FeedCap;
  qint64 archiveCap = UpdateLimits::ArchiveCap;
};

// An address the engine may fetch: https with a host.
bool isHttpsAddress(const QUrl &address);
