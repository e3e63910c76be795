#pragma once

#include "update/engine/HttpsTransfer.h"

#include <QString>

#include <optional>

// The archive being downloaded, written to "<folder>/<name>.part" as it
// arrives. Only commit() gives it its name, after the caller checked its
// length and signature: a file under the archive's own name is always whole.
// A file that is not committed is removed with the object.
class ArchiveFile {
public:
  ArchiveFile(QString folder, QString name);
  ~ArchiveFile();
  ArchiveFile(const ArchiveFile &) = delete;
  ArchiveFile &operator=(const ArchiveFile &) = delete;

  // Creates the partial file; a file left there by an earlier attempt is
  // replaced.
  std::optional<HttpsTransfer::Failure> open();
  std::optional<HttpsTransfer::Failure> write(QByteArrayView bytes);
  // Flushes and closes; the bytes are then read back from the disk.
  std::optional<HttpsTransfer::Failure> close();
  qint64 size() const { return size_; }
  QString partialPath() const;
  // Renames the checked file to its name; its path, or empty on failure.
  QString commit();

private:
  HttpsTransfer::Failure failure(int error) const;

  QString folder_;
  QString name_;
  int fd_ = -1;
  qint64 size_ = 0;
  bool committed_ = false;
};

// A write into `folder` that failed with the errno `error`: DiskFull with the
// folder when no space is left, else WriteFailed with the system's words.
HttpsTransfer::Failure writeFailure(int error, const QString &folder);

// Whether the bytes of the file at `path` have `length` bytes and carry a
// valid Ed25519 signature by `publicKey`; the file is mapped, not read into
// memory.
bool fileMatches(const QString &path, qint64 length, QByteArrayView publicKey,
                 QByteArrayView signature);
