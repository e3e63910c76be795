#pragma once

#include "update/engine/HttpsTransfer.h"
#include "update/install/ArchiveUnpacker.h"

// What the update module gives the program: the parts of the updater that
// need the network, cryptography and archive libraries, behind the
// declarations the engine and the installer call.
namespace UpdateModuleEntry {
struct Table {
  bool (*verify)(QByteArrayView publicKey, QByteArrayView signature,
                 QByteArrayView message) = nullptr;
  HttpsTransfer *(*startTransfer)(QObject &owner, const HttpsTransfer::Request &request,
                                  HttpsTransfer::Progress progress,
                                  HttpsTransfer::Done done) = nullptr;
  InstallResult (*unpackArchive)(const QString &archivePath, const QString &destination,
                                 const UnpackLimits &limits) = nullptr;
  InstallResult (*checkArchiveListing)(QByteArrayView archive,
                                       const UnpackLimits &limits) = nullptr;
};

// The function the module exports: its table, which lives as long as the
// module.
constexpr auto Symbol = "skirmoraUpdateTable";
using Entry = const Table *(*)();
} // namespace UpdateModuleEntry
