#include "platform/FileRef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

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

void FileRef::probe() {
  if (exists())
    lastError_ = FileError::None;
  else
    lastError_ = parentMissing(path_) ? FileError::DestinationMissing : FileError::NotFound;
}

bool FileRef::createFolder() {
  if (isFolder()) {
    lastError_ = FileError::None;
    return true;
  }
  if (exists()) {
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

bool FileRef::read(QByteArray &contents) {
  if (isFolder()) {
    lastError_ = FileError::fromErrno(EISDIR);
    return false;
  }
  QFile file(path_);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    if (!exists())
      lastError_ = parentMissing(path_) ? FileError::DestinationMissing : FileError::NotFound;
    else
      lastError_ = FileError::fromErrno(errno ? errno : EACCES);
    return false;
  }
  errno = 0;
  contents = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    lastError_ = FileError::fromErrno(errno ? errno : EIO);
    return false;
  }
  lastError_ = FileError::None;
  return true;
}

bool FileRef::writeAtomically(const QByteArray &contents) {
  if (parentMissing(path_)) {
    lastError_ = FileError::DestinationMissing;
    return false;
  }
  if (isFolder()) {
    lastError_ = FileError::InvalidName;
    return false;
  }
  QSaveFile file(path_);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) {
    lastError_ = FileError::fromErrno(errno ? errno : EACCES);
    return false;
  }
  errno = 0;
  if (file.write(contents) != contents.size() || !file.commit()) {
    lastError_ = FileError::fromErrno(errno ? errno : EIO);
    return false;
  }
  lastError_ = FileError::None;
  return true;
}
