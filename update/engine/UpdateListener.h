#pragma once

#include "update/engine/Appcast.h"
#include "update/engine/UpdateError.h"

#include <QByteArray>
#include <QString>

// What the engine reports, always on the thread that drives it. A check ends
// with exactly one of didFindValidUpdate, updaterDidNotFindUpdate or didFail;
// a download with exactly one of willInstallUpdate or didFail.
class UpdateListener {
public:
  virtual ~UpdateListener() = default;
  // The feed was fetched and read.
  virtual void didFinishLoadingAppcast(const Appcast &appcast) = 0;
  // A newer item for this system, with an https archive address, a length
  // within the cap and a well-formed signature.
  virtual void didFindValidUpdate(const AppcastItem &item) = 0;
  virtual void updaterDidNotFindUpdate() = 0;
  // total is -1 while the server has not said.
  virtual void downloadProgress(qint64 received, qint64 total) = 0;
  // The archive's file, of the announced length and signed by the configured
  // key; nothing else ever reaches this point.
  virtual void willInstallUpdate(const AppcastItem &item, const QString &archivePath) = 0;
  // detail: what the network layer said, when it said something.
  virtual void didFail(UpdateError error, const QString &detail) = 0;
};
