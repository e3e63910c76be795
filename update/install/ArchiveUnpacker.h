#pragma once

#include "update/install/InstallError.h"
#include "update/install/InstallLayout.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

struct UnpackLimits {
  std::int64_t maxBytes = InstallLayout::MaxUnpackedBytes;
  int maxEntries = InstallLayout::MaxEntries;
};

// Unpacks a release archive (.tar.gz) into an existing empty folder. When
// every entry shares one top folder, that folder is stripped. Only regular
// files, folders and symbolic links whose target stays inside the tree are
// accepted; an absolute path, a ".." component, a hard link, a device, a FIFO
// or a socket refuses the whole archive before anything is written. The
// unpacked tree must hold the program and the relocatable marker.
//
// On failure the folder may hold part of the tree: the caller removes it.
// The archive library behind both belongs to the update module; where the
// program cannot load it, the archive counts as unreadable.
InstallResult unpackArchive(const QString &archivePath, const QString &destination,
                            const UnpackLimits &limits = {});

// The checks unpackArchive makes before it writes anything (every header
// read, the paths, kinds, links and limits of the tree), on an archive held
// in memory; nothing is written.
InstallResult checkArchiveListing(QByteArrayView archive, const UnpackLimits &limits = {});
