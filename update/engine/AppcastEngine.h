#pragma once

#include "update/engine/Appcast.h"
#include "update/engine/EngineConfig.h"
#include "update/engine/HttpsTransfer.h"
#include "update/engine/UpdateError.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class ArchiveFile;

// The file name an item's archive is saved under: the last part of its
// address when that is a plain name, else a fixed one.
QString archiveFileName(const AppcastItem &item);

// Reads the appcast, once its own signature and age pass, picks the newest
// release newer than the running program, downloads it to a file and verifies its Ed25519 signature
// before handing it on. One check or download runs at a time. What needs no transfer
// (NotConfigured, NoUpdateChosen) is reported before the call returns,
// everything else from the event loop, always on the thread that drives it.
// The event log and the program both follow what it reports: hence signals.
class AppcastEngine : public QObject {
  Q_OBJECT
public:
  explicit AppcastEngine(EngineConfig config, QObject *parent = nullptr);
  ~AppcastEngine() override;

  // True when the feed address is https and the public key is 32 bytes.
  bool loaded() const;
  bool busy() const { return !transfer_.isNull(); }
  // The item of the last check that found one.
  const std::optional<AppcastItem> &foundUpdate() const { return found_; }

  // Fetches and reads the feed; ends with didFindValidUpdate,
  // updaterDidNotFindUpdate or didFail. Returns false, reporting nothing,
  // while a transfer is running.
  bool checkForUpdateInformation();
  // Downloads the found item's archive into `folder`, writing it as it
  // arrives; ends with willInstallUpdate or didFail. Returns false, reporting
  // nothing, while a transfer is running.
  bool downloadUpdate(const QString &folder);
  // Ends the running transfer with Cancelled.
  void cancel();

signals:
  // A check ends with exactly one of didFindValidUpdate,
  // updaterDidNotFindUpdate or didFail; a download with exactly one of
  // willInstallUpdate or didFail.

  // The feed was fetched and read.
  void didFinishLoadingAppcast(const Appcast &appcast);
  // A newer item for this system, with an https archive address, a length
  // within the cap and a well-formed signature.
  void didFindValidUpdate(const AppcastItem &item);
  void updaterDidNotFindUpdate();
  // total is -1 while the server has not said.
  void downloadProgress(qint64 received, qint64 total);
  // The archive's file, of the announced length and signed by the configured
  // key; nothing else ever reaches this point.
  void willInstallUpdate(const AppcastItem &item, const QString &archivePath);
  // detail: what the network layer said, when it said something.
  void didFail(UpdateError error, const QString &detail);

private:
  HttpsTransfer::Request transferTo(const QUrl &address) const;
  void start(HttpsTransfer::Request request, bool isDownload,
             std::function<void(const HttpsTransfer::Outcome &)> received);
  void feedReceived(const QByteArray &bytes);
  void archiveReceived();
  void fail(UpdateError error, const QString &detail = {});
  // The archive's signature of an item, decoded once for the whole
  // download; or why the item is refused before a byte of its archive is
  // fetched.
  std::variant<QByteArray, UpdateError> signatureOf(const AppcastItem &item) const;

  EngineConfig config_;
  std::optional<QByteArray> publicKey_;
  QPointer<HttpsTransfer> transfer_;
  std::optional<AppcastItem> found_;
  // The found item's signature, as its archive is verified against.
  QByteArray foundSignature_;
  // The archive being downloaded, until it is handed on or refused.
  std::unique_ptr<ArchiveFile> archive_;
};
