/*
 * Picks the open dialog's start folder from three candidates, taking the first that is a folder
 * now.
 */
#include "platform/FileDialog.h"

#include <QDir>
#include <QFileInfo>

namespace FileDialogStart {

QString folder(const QString &lastPicked, const QString &documents) {
  if (!lastPicked.isEmpty()) {
    const QFileInfo picked(lastPicked);
    // A relative last path is passed over.
    if (picked.isAbsolute() && QFileInfo(picked.absolutePath()).isDir())
      return picked.absolutePath();
  }
  if (!documents.isEmpty() && QFileInfo(documents).isDir())
    return documents;
  return QDir::homePath();
}

} // namespace FileDialogStart
