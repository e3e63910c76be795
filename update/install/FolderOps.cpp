/*
 * Wraps the POSIX calls the installer makes on whole folders: identifying a folder by device and
 * inode without following links, removing a tree, exchanging two paths or renaming without
 * replacing through renameat2, and flushing a folder or its filesystem to disk. Each path is first
 * encoded for the filesystem, and failures come back as errno values or false.
 */
#include "update/install/FolderOps.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString &path) {
  return QFile::encodeName(path);
}

void syncOpened(const QString &path, bool wholeFilesystem) {
  const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A path that cannot be opened as a folder is skipped without a report, so a sync is best
  // effort.
  if (fd < 0)
    return;
  if (wholeFilesystem)
    ::syncfs(fd);
  else
    ::fsync(fd);
  ::close(fd);
}

} // namespace

std::optional<FolderId> folderIdOf(const QString &path) {
  struct stat info {};
  if (::lstat(native(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    return std::nullopt;
  return FolderId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool pathExists(const QString &path) {
  struct stat info {};
  return ::lstat(native(path).constData(), &info) == 0;
}

bool removeTree(const QString &path) {
  if (!pathExists(path))
    return true;
  // Anything that is not a real folder, a link to a folder included, is unlinked itself.
  if (!folderIdOf(path))
    return ::unlink(native(path).constData()) == 0;
  // QDir::removeRecursively deletes links as files and does not enter them.
  return QDir(path).removeRecursively() || !pathExists(path);
}

int exchangePaths(const QString &a, const QString &b) {
  if (::renameat2(AT_FDCWD, native(a).constData(), AT_FDCWD, native(b).constData(),
                  RENAME_EXCHANGE) == 0)
    return 0;
  return errno;
}

int renamePath(const QString &from, const QString &to) {
  if (::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(),
                  RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL)
    return errno;
  // No RENAME_NOREPLACE on this filesystem: a plain rename still cannot
  // replace a non-empty folder, and the callers have cleared the target.
  return ::rename(native(from).constData(), native(to).constData()) == 0 ? 0 : errno;
}

void syncFolder(const QString &path) {
  syncOpened(path, false);
}

void syncFilesystemOf(const QString &path) {
  syncOpened(path, true);
}
