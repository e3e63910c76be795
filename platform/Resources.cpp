#include "platform/Resources.h"

#include "platform/MsgBox.h"

#include <QDir>
#include <QFileInfo>

Resources::Resources(QString folder, MsgBox &msgBox)
    : folder_(std::move(folder)), msgBox_(msgBox) {}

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
      msgBox_.styled(QStringLiteral("The picture \"%1\" could not be loaded from %2.")
                         .arg(fileName, QDir::toNativeSeparators(folder_)),
                     MsgStyle::Exclamation, QStringLiteral("Skirmora"));
    }
  }
  return slot;
}
