/*
 * Makes each handed-over path absolute, probes it, and sorts it into the openable list or into the
 * refused list with an error code.
 */
#include "app/HandedDocuments.h"

#include "recents/MyBinFiles.h"

#include <QFileInfo>

QStringList openableDocuments(const QStringList &paths, QList<RefusedDocument> &refused) {
  QStringList openable;
  for (const QString &path : paths) {
    FileRef f(QFileInfo(path).absoluteFilePath());
    f.probe();
    int code = f.lastError();
    if (code == FileError::None) {
      // A probe without error can still refuse the file: a non-regular file or a foreign name
      // counts as InvalidName, and an unreadable one as AccessDenied.
      if (!f.isRegularFile() || !MyBinFiles::hasDocumentName(f.name()))
        code = FileError::InvalidName;
      else if (!QFileInfo(f.absolutePath()).isReadable())
        code = FileError::AccessDenied;
    }
    if (code == FileError::None)
      openable << f.absolutePath();
    else
      refused << RefusedDocument{f, code};
  }
  return openable;
}
