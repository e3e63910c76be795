/*
 * Copies a verified archive into the download folder without replacing anything. safeName reduces
 * the given name to a last component, and freeName numbers it until a free name is found. The copy
 * goes through an unbuffered QSaveFile, so the target name appears only once every chunk was
 * written and committed.
 */
#include "update/install/SaveToDownloads.h"

#include "update/install/InstallLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr auto FallbackName = "skirmora-update.tar.gz";
constexpr auto DoubleSuffix = ".tar.gz";
constexpr int MaxNumbered = 1000;
constexpr qint64 CopyChunk = 64 * 1024;

// Keeps only the last component, so "../x" becomes "x". An empty or hidden name becomes the
// fallback name.
QString safeName(const QString &fileName) {
  const QString name = QFileInfo(fileName).fileName();
  if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
    return QLatin1String(FallbackName);
  return name;
}

// "name.tar.gz", "name (1).tar.gz", "name (2).tar.gz", ...
QString freeName(const QDir &folder, const QString &name) {
  const QString doubleSuffix = QLatin1String(DoubleSuffix);
  // The double suffix is kept whole, so "a.tar.gz" becomes "a (1).tar.gz" rather than "a.tar
  // (1).gz". A name with no suffix gets the number at its end.
  const QString suffix = name.endsWith(doubleSuffix) ? doubleSuffix
                         : QFileInfo(name).suffix().isEmpty()
                             ? QString()
                             : QLatin1Char('.') + QFileInfo(name).suffix();
  const QString stem = name.left(name.size() - suffix.size());
  for (int n = 0; n <= MaxNumbered; ++n) {
    const QString candidate =
        n == 0 ? name : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
    // QFileInfo::exists is false for a dangling link, yet that name is still taken, hence the
    // second test.
    if (!QFileInfo::exists(folder.filePath(candidate)) &&
        !QFileInfo(folder.filePath(candidate)).isSymLink())
      return folder.filePath(candidate);
  }
  // Empty once the name and all MaxNumbered variants are taken. The caller reports this as
  // SaveFailed.
  return {};
}

} // namespace

SavedArchive saveToDownloads(const QString &archivePath, const QString &fileName,
                             const QUrl &productsPage) {
  SavedArchive saved;
  saved.productsPage = productsPage;
  const QString location = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (location.isEmpty() || !QDir().mkpath(location)) {
    saved.error = InstallError::DownloadFolderUnavailable;
    saved.detail = location;
    return saved;
  }
  QFile source(archivePath);
  const QFileInfo sourceInfo(archivePath);
  // A directory, a special file or an oversized archive is refused before any copying starts.
  if (!sourceInfo.isFile() || sourceInfo.size() > InstallLayout::MaxUnpackedBytes ||
      !source.open(QIODevice::ReadOnly)) {
    saved.error = InstallError::SaveFailed;
    saved.detail = source.errorString();
    return saved;
  }
  const QString target = freeName(QDir(location), safeName(fileName));
  if (target.isEmpty()) {
    saved.error = InstallError::SaveFailed;
    saved.detail = location;
    return saved;
  }
  // Unbuffered, so that a failing write shows at once and the commit cannot
  // follow a lost buffered flush.
  QSaveFile file(target);
  bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  while (written && !source.atEnd()) {
    const QByteArray chunk = source.read(CopyChunk);
    // An empty chunk before the end means a failed read, and a short write means a failed write.
    // Either one ends the loop.
    written = !chunk.isEmpty() && file.write(chunk) == chunk.size();
  }
  // Once cancelled, the QSaveFile discards its temporary file, so no partial archive ever shows
  // under the target name.
  if (!written || source.error() != QFileDevice::NoError)
    file.cancelWriting();
  if (!written || source.error() != QFileDevice::NoError || !file.commit()) {
    saved.error = InstallError::SaveFailed;
    saved.detail = file.errorString();
    return saved;
  }
  saved.path = target;
  return saved;
}
