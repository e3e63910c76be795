#include "platform/FileRef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int FileError::fromErrno(int err) {
  switch (err) {
  case 0:
    return None;
  case ENOENT:
    return NotFound;
  case EACCES:
  case EPERM:
  case EROFS:
    return AccessDenied;
  case ENOMEM:
    return OutOfMemory;
  case EBUSY:
  case ETXTBSY:
    return InUse;
  case EEXIST:
  case ENAMETOOLONG:
  case EINVAL:
    return InvalidName;
  default:
    // Keep the system's number so a report names it, unless it would read as
    // one of the named codes.
    return (err >= DestinationMissing && err <= InvalidName) ? UnknownIO : err;
  }
}

namespace {
bool parentMissing(const QString &path) {
  return !QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

// What stands at the path itself, a link not followed; false when nothing.
bool entryAt(const QString &path, struct stat &st) {
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Closes the descriptor however the read ends.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

// Filesystems without hard links answer with one of these.
bool noHardLinks(int err) {
  return err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS;
}
} // namespace

FileRef::FileRef(const QString &absolutePath) : path_(QDir::cleanPath(absolutePath)) {}

QString FileRef::name() const {
  return QFileInfo(path_).fileName();
}

QString FileRef::displayName() const {
  const QString n = name();
  return n.isEmpty() ? path_ : n;
}

QString FileRef::absolutePath() const {
  const QFileInfo info(path_);
  QString p = info.absoluteFilePath();
  if (info.isDir() && !p.endsWith(QLatin1Char('/')))
    p += QLatin1Char('/');
  return p;
}

FileRef FileRef::parent() const {
  return FileRef(QFileInfo(path_).absolutePath());
}

FileRef FileRef::child(const QString &name) const {
  return FileRef(QDir(path_).filePath(name));
}

bool FileRef::exists() const {
  return QFileInfo::exists(path_);
}

bool FileRef::isFolder() const {
  return QFileInfo(path_).isDir();
}

bool FileRef::isRegularFile() const {
  struct stat st {};
  return entryAt(path_, st) && S_ISREG(st.st_mode);
}

void FileRef::probe() {
  struct stat st {};
  if (entryAt(path_, st))
    lastError_ = FileError::None;
  else
    lastError_ = parentMissing(path_) ? FileError::DestinationMissing : FileError::NotFound;
}

bool FileRef::createFolder() {
  if (isFolder()) {
    lastError_ = FileError::None;
    return true;
  }
  // A file or a link (even a broken one) where the folder should be.
  struct stat st {};
  if (entryAt(path_, st)) {
    lastError_ = FileError::InvalidName;
    return false;
  }
  errno = 0;
  if (QDir().mkpath(path_)) {
    lastError_ = FileError::None;
    return true;
  }
  lastError_ = errno ? FileError::fromErrno(errno) : FileError::AccessDenied;
  return false;
}

bool FileRef::remove() {
  errno = 0;
  const bool ok = isFolder() ? QDir(path_).removeRecursively() : QFile::remove(path_);
  lastError_ = ok ? FileError::None
                  : (exists() ? FileError::fromErrno(errno ? errno : EACCES) : FileError::NotFound);
  return ok;
}

bool FileRef::read(QByteArray &contents, qint64 maxBytes) {
  contents.clear();
  // Looked at before opening: opening a pipe waits for a writer, and a
  // device or a link to one may give bytes without end.
  struct stat st {};
  if (!entryAt(path_, st)) {
    lastError_ = parentMissing(path_) ? FileError::DestinationMissing : FileError::NotFound;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    lastError_ = S_ISDIR(st.st_mode) ? FileError::fromErrno(EISDIR) : FileError::InvalidName;
    return false;
  }
  // Should something else take its place meanwhile, the open still neither
  // follows a link nor waits, and the descriptor is checked again.
  const Descriptor fd(::open(QFile::encodeName(path_).constData(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    lastError_ = errno == ELOOP ? FileError::InvalidName : FileError::fromErrno(errno);
    return false;
  }
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    lastError_ = FileError::InvalidName;
    return false;
  }
  const qint64 limit = maxBytes + 1;
  contents.resize(qsizetype(qMin<qint64>(limit, qMax<qint64>(st.st_size, 0) + 1)));
  qint64 got = 0;
  while (got < limit) {
    if (got == contents.size())
      contents.resize(qsizetype(qMin<qint64>(limit, got * 2)));
    const ssize_t n = ::read(fd.get(), contents.data() + got, size_t(contents.size() - got));
    if (n == 0)
      break;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      lastError_ = FileError::fromErrno(errno);
      contents.clear();
      return false;
    }
    got += n;
  }
  contents.truncate(qsizetype(got));
  lastError_ = FileError::None;
  return true;
}

bool FileRef::writeAtomically(const QByteArray &contents) {
  if (parentMissing(path_)) {
    lastError_ = FileError::DestinationMissing;
    return false;
  }
  // The save file would write through a link to its target, and replace a
  // pipe or a device file with a regular one.
  struct stat st {};
  if (entryAt(path_, st) && !S_ISREG(st.st_mode)) {
    lastError_ = FileError::InvalidName;
    return false;
  }
  // Unbuffered, so that a full disk fails the write itself: a buffered write
  // that fails only in the last flush still lets commit() replace the file
  // with an empty one.
  QSaveFile file(path_);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    lastError_ = FileError::fromErrno(errno ? errno : EACCES);
    return false;
  }
  errno = 0;
  if (file.write(contents) != contents.size() || !file.flush() ||
      file.error() != QFileDevice::NoError) {
    lastError_ = FileError::fromErrno(errno ? errno : EIO);
    file.cancelWriting();
    return false;
  }
  errno = 0;
  if (!file.commit()) {
    lastError_ = FileError::fromErrno(errno ? errno : EIO);
    return false;
  }
  lastError_ = FileError::None;
  return true;
}

bool FileRef::keepAs(const QString &otherPath) {
  // Made under a name of its own first, so that an older copy is replaced
  // only once the new one exists.
  const QByteArray from = QFile::encodeName(path_);
  const QByteArray to = QFile::encodeName(otherPath);
  const QByteArray staging = to + ".new";
  ::unlink(staging.constData());
  if (::link(from.constData(), staging.constData()) != 0) {
    const int err = errno;
    if (!noHardLinks(err) || !QFile::copy(path_, QFile::decodeName(staging))) {
      lastError_ = FileError::fromErrno(err);
      return false;
    }
  }
  if (::rename(staging.constData(), to.constData()) != 0) {
    lastError_ = FileError::fromErrno(errno);
    ::unlink(staging.constData());
    return false;
  }
  lastError_ = FileError::None;
  return true;
}
