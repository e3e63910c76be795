#pragma once

#include <QString>

#include <memory>

// A folder of this program's own in the temporary folder, holding one
// update's archive while it is downloaded, verified and installed. Inside it
// a marker file stays locked (flock) while a process uses the folder; the
// kernel drops the lock however the process ends, even by kill -9, so a
// folder whose marker nobody holds was left by a process that is gone.
class StagingFolder {
public:
  // Creates "<under>/skirmora-update-XXXXXX" with its marker locked; none,
  // with the errno of the failure in `error`, when that is not possible (an
  // `under` that is no absolute path fails with ENOENT).
  static std::unique_ptr<StagingFolder> create(const QString &under, int &error);
  // Removes the folder and everything in it.
  ~StagingFolder();
  StagingFolder(const StagingFolder &) = delete;
  StagingFolder &operator=(const StagingFolder &) = delete;

  const QString &path() const { return path_; }
  QString filePath(const QString &name) const { return path_ + QLatin1Char('/') + name; }

private:
  StagingFolder(QString path, int lock) : path_(std::move(path)), lock_(lock) {}

  QString path_;
  int lock_ = -1;
};

// The temporary folder updates are staged in: TMPDIR when it names a folder
// by an absolute path, else /tmp. When neither is a folder, TMPDIR as it is
// given (or /tmp), so that the failure to create anything there names it.
QString temporaryFolder();

namespace StagingLayout {
constexpr auto Prefix = "skirmora-update-";
constexpr auto Marker = ".skirmora-staging";
} // namespace StagingLayout

// Removes from `under` the staging folders that a process left behind when
// it ended during an update: only folders with the staging name, owned by
// this user, holding the marker and regular files only, whose marker no
// process holds. Returns how many were removed.
int removeAbandonedStagingFolders(const QString &under);
