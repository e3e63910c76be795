#include "platform/Resources.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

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

QImage Resources::image(const QString &fileName, const QMargins &cropped) {
  QImageReader reader(path(fileName));
  const QRect whole(QPoint(0, 0), reader.size());
  // The decoder then skips the cropped rows instead of copying them.
  if (whole.isValid() && !cropped.isNull())
    reader.setClipRect(whole.marginsRemoved(cropped));
  QImage decoded = reader.read();
  if (decoded.isNull())
    reportOnce(fileName);
  return decoded;
}

void Resources::reportOnce(const QString &fileName) {
  if (reported_.value(fileName))
    return;
  reported_.insert(fileName, true);
  if (reportMissing_)
    reportMissing_(fileName, folder_);
}

const QPixmap &Resources::picture(const QString &fileName) {
  QPixmap &slot = pictures_[fileName];
  if (slot.isNull()) {
    slot.load(path(fileName));
    if (slot.isNull())
      reportOnce(fileName);
  }
  return slot;
}
