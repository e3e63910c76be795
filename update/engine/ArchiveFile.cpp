/*
 * Writes a downloading archive to a partial file through a raw descriptor and names it only on
 * commit. Calls run open, write as bytes arrive, close, the caller's check with fileMatches on the
 * partial path, then commit; the destructor closes a descriptor left open and removes the partial
 * file unless commit succeeded.
 */
#include "update/engine/ArchiveFile.h"

#include "update/engine/Ed25519.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr auto PartialSuffix = ".part";
} // namespace

ArchiveFile::ArchiveFile(QString folder, QString name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

ArchiveFile::~ArchiveFile() {
  if (fd_ >= 0)
    ::close(fd_);
  // committed_ stays false after a failed rename too, so the partial file is removed then as well.
  if (!committed_)
    ::unlink(QFile::encodeName(partialPath()).constData());
}

QString ArchiveFile::partialPath() const {
  return folder_ + QLatin1Char('/') + name_ + QLatin1String(PartialSuffix);
}

// EDQUOT, an exhausted quota, is reported like ENOSPC; any other errno gives WriteFailed with the
// folder and the system's message.
HttpsTransfer::Failure writeFailure(int error, const QString &folder) {
  // A full disk is said as such: the user can do something about it.
  if (error == ENOSPC || error == EDQUOT)
    return {UpdateError::DiskFull, folder};
  return {UpdateError::WriteFailed, folder + QStringLiteral(": ") + qt_error_string(error)};
}

HttpsTransfer::Failure ArchiveFile::failure(int error) const {
  return writeFailure(error, folder_);
}

std::optional<HttpsTransfer::Failure> ArchiveFile::open() {
  const QByteArray path = QFile::encodeName(partialPath());
  ::unlink(path.constData());
  fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0)
    return failure(errno);
  size_ = 0;
  return std::nullopt;
}

std::optional<HttpsTransfer::Failure> ArchiveFile::write(QByteArrayView bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd_, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR)
      continue;
    // A write of zero bytes is taken as a full disk, so the loop cannot spin on it.
    if (n <= 0)
      return failure(n < 0 ? errno : ENOSPC);
    done += n;
  }
  size_ += bytes.size();
  return std::nullopt;
}

std::optional<HttpsTransfer::Failure> ArchiveFile::close() {
  // A filesystem may report the lack of space only when the data is written
  // out.
  const int synced = ::fsync(fd_) == 0 ? 0 : errno;
  // Closed even when fsync failed, and fd_ cleared, so the destructor never closes it a second
  // time.
  const int closed = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  if (synced != 0 && synced != EINVAL)
    return failure(synced);
  if (closed != 0)
    return failure(closed);
  return std::nullopt;
}

QString ArchiveFile::commit() {
  const QString target = folder_ + QLatin1Char('/') + name_;
  if (::rename(QFile::encodeName(partialPath()).constData(),
               QFile::encodeName(target).constData()) != 0)
    return {};
  committed_ = true;
  return target;
}

bool fileMatches(const QString &path, qint64 length, QByteArrayView publicKey,
                 QByteArrayView signature) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() != length ||
      length <= 0)
    return false;
  uchar *bytes = file.map(0, length);
  if (!bytes)
    return false;
  const bool valid =
      Ed25519::verify(publicKey, signature,
                      QByteArrayView(reinterpret_cast<const char *>(bytes), qsizetype(length)));
  file.unmap(bytes);
  return valid;
}
