#pragma once

#include <QString>

// The version the user chose to skip, in a small file of its own: one line,
// the version as the feed writes it.
namespace SkippedVersion {
constexpr auto FileName = "SkippedUpdate.txt";
// A version is a few characters; anything longer is not ours.
constexpr qint64 MaxBytes = 256;

// Empty when there is no such file or it is not a readable regular file
// within the cap.
QString read(const QString &path);
// Replaces the file as a whole; a failed write leaves the old file.
bool write(const QString &path, const QString &version);
} // namespace SkippedVersion
