#include "platform/Resources.h"

#include "platform/MsgBox.h"

#include <QDir>
#include <QFileInfo>

Resources::Resources(QString folder, MsgBox &msgBox)
    : folder_(std::move(folder)), msgBox_(msgBox) {}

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
      msgBox_.styled(QStringLiteral("The picture \"%1\" could not be loaded from %2.")
                         .arg(fileName, QDir::toNativeSeparators(folder_)),
                     MsgStyle::Exclamation, QStringLiteral("Skirmora"));
    }
  }
  return slot;
}
