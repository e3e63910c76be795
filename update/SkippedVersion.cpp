#include "update/SkippedVersion.h"

#include "platform/FileRef.h"

namespace SkippedVersion {

QString read(const QString &path) {
  QByteArray bytes;
  if (!FileRef(path).read(bytes, MaxBytes) || bytes.size() > MaxBytes)
    return {};
  return QString::fromUtf8(bytes).trimmed();
}

bool write(const QString &path, const QString &version) {
  return FileRef(path).writeAtomically(version.toUtf8() + '\n');
}

} // namespace SkippedVersion
