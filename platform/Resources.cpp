#include "platform/Resources.h"

#include <QDir>
#include <QFileInfo>

Resources::Resources(QString folder, MissingReport reportMissing)
    : folder_(std::move(folder)), reportMissing_(std::move(reportMissing)) {}

QString Resources::folderFor(const QString &executablePath) {
  // The build tree keeps the folder beside the executable's; an install puts
  // the executable in <prefix>/bin and its data in <prefix>/share/skirmora.
  const QDir exeDir = QFileInfo(executablePath).absoluteDir();
  const QString buildTree = QDir::cleanPath(exeDir.filePath(QStringLiteral("../Resources")));
  if (QFileInfo(buildTree).isDir())
    return buildTree;
  return QDir::cleanPath(exeDir.filePath(QStringLiteral("../share/skirmora")));
}

QString Resources::path(const QString &fileName) const {
  return QDir(folder_).filePath(fileName);
}

const QPixmap &Resources::picture(const QString &fileName) {
  QPixmap &slot = pictures_[fileName];
  if (slot.isNull()) {
    slot.load(path(fileName));
    if (slot.isNull() && !reported_.value(fileName)) {
      reported_.insert(fileName, true);
      if (reportMissing_)
        reportMissing_(fileName, folder_);
    }
  }
  return slot;
}
