#include "platform/Resources.h"

#include <QDir>
#include <QFileInfo>

Resources::Resources(QString folder, MissingReport reportMissing)
    : folder_(std::move(folder)), reportMissing_(std::move(reportMissing)) {}

QString Resources::folderFor(const QString &executablePath) {
  const QDir exeDir = QFileInfo(executablePath).absoluteDir();
  const QString sibling = QDir::cleanPath(exeDir.filePath(QStringLiteral("../Resources")));
  if (QFileInfo(sibling).isDir())
    return sibling;
  const QString shared =
      QDir::cleanPath(exeDir.filePath(QStringLiteral("../share/skirmora/Resources")));
  return QFileInfo(shared).isDir() ? shared : sibling;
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
