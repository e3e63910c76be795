/*
 * Creates and cleans up per-update staging folders in the temporary folder. create makes the
 * folder with mkdtemp and renames a marker into it that is already flock-locked. The object keeps
 * that descriptor open for its lifetime, and the destructor removes the tree before closing it.
 * removeAbandonedStagingFolders deletes only folders whose marker it can lock itself without
 * waiting.
 */
#include "update/install/StagingFolder.h"

#include "update/install/FolderOps.h"
#include "update/install/InstallLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString &path) {
  return QFile::encodeName(path);
}

bool hasStagingName(const QString &name) {
  const QString prefix = QLatin1String(StagingLayout::Prefix);
  // The name must be the prefix plus exactly the random part that mkdtemp filled in.
  return name.startsWith(prefix) && name.size() == prefix.size() + InstallLayout::RandomPartLength;
}

// Only regular files, none of them a link: what this program puts there.
bool holdsFilesOnly(const QString &folder) {
  // A folder that cannot be opened counts as not files-only, so it is left in place.
  DIR *dir = ::opendir(native(folder).constData());
  if (!dir)
    return false;
  bool filesOnly = true;
  while (const dirent *entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..")
      continue;
    struct stat info {};
    // With AT_SYMLINK_NOFOLLOW a link is seen as a link. Links and subfolders both fail S_ISREG.
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode)) {
      filesOnly = false;
      break;
    }
  }
  ::closedir(dir);
  return filesOnly;
}

} // namespace

QString temporaryFolder() {
  const QString given = qEnvironmentVariable("TMPDIR");
  const QString fallback = QStringLiteral("/tmp");
  // An empty or relative TMPDIR is not an absolute path, so it falls through to /tmp.
  for (const QString &folder : {given, fallback})
    if (QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir())
      return QDir::cleanPath(folder);
  return given.isEmpty() ? fallback : given;
}

std::unique_ptr<StagingFolder> StagingFolder::create(const QString &under, int &error) {
  // Never the root nor the working folder for want of a temporary one.
  if (!QDir::isAbsolutePath(under) || QDir::cleanPath(under) == QLatin1String("/")) {
    error = ENOENT;
    return nullptr;
  }
  QByteArray folder = native(under + QLatin1Char('/') + QLatin1String(StagingLayout::Prefix) +
                             QLatin1String(InstallLayout::RandomTemplate));
  if (::mkdtemp(folder.data()) == nullptr) {
    error = errno;
    return nullptr;
  }
  const QString path = QFile::decodeName(folder);
  // The marker is locked before it takes its name: no other process ever
  // sees this folder marked and unlocked while it is in use.
  QByteArray temp = folder + "/.lock-" + InstallLayout::RandomTemplate;
  // This descriptor stays open inside the object; closing it would release the lock.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0 || ::flock(fd, LOCK_EX) != 0 ||
      ::rename(temp.constData(), (folder + '/' + StagingLayout::Marker).constData()) != 0) {
    error = errno;
    if (fd >= 0)
      ::close(fd);
    // Until the rename the folder has no marker, so other processes' cleanup skips it. A failed
    // setup is removed here instead.
    removeTree(path);
    return nullptr;
  }
  return std::unique_ptr<StagingFolder>(new StagingFolder(path, fd));
}

StagingFolder::~StagingFolder() {
  // The tree is removed while the marker is still locked, so no other process can judge the folder
  // abandoned halfway through.
  removeTree(path_);
  ::close(lock_);
}

int removeAbandonedStagingFolders(const QString &under) {
  int removed = 0;
  const QStringList names =
      QDir(under).entryList({QLatin1String(StagingLayout::Prefix) + QLatin1Char('*')},
                            QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString &name : names) {
    if (!hasStagingName(name))
      continue;
    const QString folder = under + QLatin1Char('/') + name;
    struct stat info {};
    // lstat refuses a link posing as a folder, and folders owned by other users are skipped.
    if (::lstat(native(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
      continue;
    const QByteArray marker = native(folder + QLatin1Char('/') + StagingLayout::Marker);
    const int fd = ::open(marker.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // No marker means a folder still being set up, or one this program did not make; either way it
    // is left alone.
    if (fd < 0)
      continue;
    struct stat markerInfo {};
    // Held while the folder goes: a process that starts using it now must
    // first create a folder of its own.
    const bool ours = ::fstat(fd, &markerInfo) == 0 && S_ISREG(markerInfo.st_mode) &&
                      markerInfo.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                      holdsFilesOnly(folder);
    if (ours && removeTree(folder))
      ++removed;
    ::close(fd);
  }
  return removed;
}
