#include "platform/LockFilePath.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

QString LockFilePath::refusal(const QString &path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
    // Nothing there (or nothing this user may see): taking the lock makes
    // the file, or fails at once.
    return {};
  if (S_ISREG(info.st_mode))
    return {};
  if (S_ISFIFO(info.st_mode))
    return QStringLiteral("a FIFO");
  if (S_ISLNK(info.st_mode))
    return QStringLiteral("a symbolic link");
  if (S_ISDIR(info.st_mode))
    return QStringLiteral("a folder");
  if (S_ISSOCK(info.st_mode))
    return QStringLiteral("a socket");
  return QStringLiteral("a device");
}
