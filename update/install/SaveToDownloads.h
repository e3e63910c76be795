#pragma once

#include "update/install/InstallError.h"

#include <QString>
#include <QUrl>

// What the user is told when the program cannot replace itself: where the
// archive was saved, and the products page to read about the release.
struct SavedArchive {
  InstallError error = InstallError::None;
  QString detail;
  QString path;
  QUrl productsPage;

  bool ok() const { return error == InstallError::None; }
};

// Copies the verified archive into the user's download folder (created when
// missing) under fileName, or under a numbered variant of it when that name
// is taken; an existing file is never replaced. fileName is reduced to its
// last path component. The archive must be a regular file no larger than
// the unpacked-size cap.
SavedArchive saveToDownloads(const QString &archivePath, const QString &fileName,
                             const QUrl &productsPage);
