#include "update/SkippedVersion.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace SkippedVersion {

QString read(const QString &path) {
  const QFileInfo info(path);
  if (!info.isFile() || info.isSymLink() || info.size() > MaxBytes)
    return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.read(MaxBytes)).trimmed();
}

bool write(const QString &path, const QString &version) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  const QByteArray line = version.toUtf8() + '\n';
  if (file.write(line) != line.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

} // namespace SkippedVersion
