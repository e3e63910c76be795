/*
 * Decides whether the running program may be replaced as a whole folder. relocatableRoot resolves
 * the executable to a <root>/bin/<program> layout, then demands the release marker as a regular
 * file, a root that is no shared prefix, and write access to the root and its parent. classify
 * only asks whether that root came out empty.
 */
#include "update/install/InstallKind.h"

#include "update/install/InstallLayout.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>

namespace {

bool isWritableFolder(const QString &path) {
  const QFileInfo info(path);
  // X_OK is needed beside W_OK: creating, removing or renaming entries in a folder takes both
  // rights.
  return info.isDir() && ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

// Prefixes that hold many programs are never swapped, whatever the marker
// says: replacing them would take the other programs along.
bool isSharedPrefix(const QString &root) {
  // The home folder is made canonical so that it can match a root that came from
  // canonicalFilePath.
  const QString home = QDir(QDir::homePath()).canonicalPath();
  const QStringList shared = {QStringLiteral("/"),
                              QStringLiteral("/usr"),
                              QStringLiteral("/usr/local"),
                              QStringLiteral("/opt"),
                              QStringLiteral("/home"),
                              home,
                              home + QStringLiteral("/.local")};
  if (shared.contains(root) || root.startsWith(QStringLiteral("/usr/")))
    return true;
  const auto entries = [](const QString &path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
  };
  // The swap moves everything in the root to the backup, which goes at the
  // next start: a root that holds more than a release's folders is not ours
  // alone.
  for (const QString &entry : entries(root))
    if (std::none_of(InstallLayout::TreeFolders.begin(), InstallLayout::TreeFolders.end(),
                     [&](const char *folder) { return entry == QLatin1String(folder); }))
      return true;
  const QStringList programs =
      entries(root + QLatin1Char('/') + QLatin1String(InstallLayout::ProgramFolder));
  // bin must hold exactly the program: an empty bin or any extra entry counts as shared.
  return programs != QStringList{QLatin1String(InstallLayout::ProgramName)};
}

} // namespace

QString treeRootOf(const QString &executablePath) {
  const QFileInfo program(QFileInfo(executablePath).canonicalFilePath());
  if (!program.isFile() || program.fileName() != QLatin1String(InstallLayout::ProgramName))
    return {};
  QDir folder = program.dir();
  if (folder.dirName() != QLatin1String(InstallLayout::ProgramFolder) || !folder.cdUp())
    return {};
  return folder.absolutePath();
}

QString relocatableRoot(const QString &executablePath) {
  const QString root = treeRootOf(executablePath);
  if (root.isEmpty())
    return {};
  const QFileInfo marker(root + QLatin1Char('/') + QLatin1String(InstallLayout::RelocatableMarker));
  if (!marker.isFile() || marker.isSymLink() || isSharedPrefix(root))
    return {};
  // The parent must be writable too, because the staging, backup and journal paths are siblings of
  // the root.
  if (!isWritableFolder(root) || !isWritableFolder(QFileInfo(root).absolutePath()))
    return {};
  return root;
}

InstallKind classify(const QString &executablePath) {
  return relocatableRoot(executablePath).isEmpty() ? InstallKind::System : InstallKind::Relocatable;
}
