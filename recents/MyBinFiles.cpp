/*
 * Splits the document type's ';'-separated extensions, skipping empty pieces, for two uses:
 * building the open dialog's filter, and testing the end of the whole path case-insensitively.
 */
#include "recents/MyBinFiles.h"

#include <QStringList>

#include <algorithm>

namespace MyBinFiles {

namespace {
QStringList extensions() {
  return QString::fromUtf16(Extensions).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
} // namespace

QString dialogFilter() {
  QStringList patterns;
  for (const QString &ext : extensions())
    patterns << QLatin1Char('*') + ext;
  return QString::fromUtf16(Name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
         QLatin1Char(')');
}

bool hasDocumentName(const QString &path) {
  const QStringList all = extensions();
  return std::any_of(all.cbegin(), all.cend(), [&path](const QString &ext) {
    return path.endsWith(ext, Qt::CaseInsensitive);
  });
}

} // namespace MyBinFiles
