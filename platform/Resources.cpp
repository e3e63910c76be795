#include "platform/Resources.h"

#include "platform/FileRef.h"
#include "platform/MappedImage.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {
// Far above any picture the program ships; a file this large is not one.
constexpr qint64 MaxEncodedBytes = 64 * 1024 * 1024;
// From about a screen's worth of pixels, a picture gets a mapping of its own.
constexpr qsizetype MappedPixels = 1024 * 1024;
} // namespace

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

QByteArray Resources::encoded(const QString &fileName) {
  QByteArray bytes;
  FileRef file(QFileInfo(path(fileName)).absoluteFilePath());
  if (!file.read(bytes, MaxEncodedBytes) || bytes.size() > MaxEncodedBytes || bytes.isEmpty()) {
    reportOnce(fileName);
    return {};
  }
  return bytes;
}

QImage Resources::decode(const QString &fileName, const QByteArray &encoded,
                         const QMargins &cropped) {
  if (encoded.isEmpty())
    return {};
  QBuffer buffer;
  buffer.setData(encoded);
  QImageReader reader(&buffer);
  const QRect whole(QPoint(0, 0), reader.size());
  if (whole.isValid() && !cropped.isNull())
    reader.setClipRect(whole.marginsRemoved(cropped));
  // A large picture is decoded straight into a mapping of its own.
  QImage decoded;
  const QSize size = reader.clipRect().isValid() ? reader.clipRect().size() : whole.size();
  // Within the limit the reader sets itself on what a picture may allocate:
  // a header that claims a vast picture gets no mapping.
  const qsizetype pixels = qsizetype(size.width()) * size.height();
  if (pixels >= MappedPixels && pixels / (1024 * 1024 / 4) <= QImageReader::allocationLimit())
    decoded = mappedImage(size, reader.imageFormat());
  if (!reader.read(&decoded))
    decoded = QImage();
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
  // Through the checked read: a pipe or a device in a picture's place would
  // otherwise hold the start-up until something writes to it.
  if (slot.isNull())
    slot = QPixmap::fromImage(decode(fileName, encoded(fileName)));
  return slot;
}
