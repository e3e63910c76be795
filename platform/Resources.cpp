#include "platform/Resources.h"

#include "platform/FileRef.h"
#include "platform/MappedImage.h"
#include "platform/MsgBox.h"
#include "platform/PictureFit.h"
#include "platform/PictureScaler.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <future>

namespace {
// Far above any picture the program ships; a file this large is not one.
constexpr qint64 MaxEncodedBytes = 64 * 1024 * 1024;
// From about a screen's worth of pixels, a picture gets a mapping of its own.
constexpr qsizetype MappedPixelCount = 1024 * 1024;
} // namespace

// A decoding under way on its own thread, and what it decodes.
struct Resources::Ahead {
  QString fileName;
  QMargins cropped;
  QByteArray encoded;
  std::future<Decoded> decoded;
};

Resources::Resources(QString folder, MissingReport reportMissing)
    : folder_(std::move(folder)), reportMissing_(std::move(reportMissing)) {}

Resources::Resources(QString folder, MsgBox &msgBox)
    : Resources(std::move(folder), [&msgBox](const QString &fileName, const QString &from) {
        msgBox.styled(QStringLiteral("The picture \"%1\" could not be loaded from %2.")
                          .arg(fileName, QDir::toNativeSeparators(from)),
                      MsgStyle::Exclamation, QStringLiteral("Skirmora"));
      }) {}

// A decoding still under way is waited for: it reads what it was given.
Resources::~Resources() = default;

QString Resources::folderFor(const QString &executablePath) {
  // The build tree keeps the folder beside the executable's; an install puts
  // the executable in <prefix>/bin and its data in <prefix>/share/skirmora.
  const QDir exeDir = QFileInfo(executablePath).absoluteDir();
  const QString buildTree = QDir::cleanPath(exeDir.filePath(QStringLiteral("../Resources")));
  if (QFileInfo(buildTree).isDir())
    return buildTree;
  return QDir::cleanPath(exeDir.filePath(QStringLiteral("../share/skirmora")));
}

Resources::Decoded Resources::decodeBytes(const QByteArray &encoded, const QMargins &cropped) {
  QBuffer buffer;
  buffer.setData(encoded);
  QImageReader reader(&buffer);
  const QRect whole(QPoint(0, 0), reader.size());
  if (whole.isValid() && !cropped.isNull())
    reader.setClipRect(whole.marginsRemoved(cropped));
  // A large picture is decoded straight into a mapping of its own.
  Decoded decoded;
  const QSize size = reader.clipRect().isValid() ? reader.clipRect().size() : whole.size();
  // Within the limit the reader sets itself on what a picture may allocate:
  // a header that claims a vast picture gets no mapping.
  const qsizetype pixelCount = qsizetype(size.width()) * size.height();
  if (pixelCount >= MappedPixelCount &&
      pixelCount / (1024 * 1024 / 4) <= QImageReader::allocationLimit()) {
    decoded.pixels = MappedPixels(size, reader.imageFormat());
    decoded.image = decoded.pixels.view();
  }
  if (!reader.read(&decoded.image))
    decoded.image = QImage();
  return decoded;
}

QString Resources::path(const QString &fileName) const {
  return QDir(folder_).filePath(fileName);
}

QByteArray Resources::read(const QString &fileName) const {
  QByteArray bytes;
  FileRef file(QFileInfo(path(fileName)).absoluteFilePath());
  if (!file.read(bytes, MaxEncodedBytes) || bytes.size() > MaxEncodedBytes)
    return {};
  return bytes;
}

QByteArray Resources::encoded(const QString &fileName) {
  // A file being decoded ahead was read for it: the same bytes, shared, and
  // decode() then knows them for the ones it is decoding.
  for (const auto &ahead : ahead_)
    if (ahead->fileName == fileName)
      return ahead->encoded;
  QByteArray bytes = read(fileName);
  if (bytes.isEmpty())
    reportOnce(fileName);
  return bytes;
}

void Resources::decodeAhead(const QString &fileName, const QMargins &cropped) {
  QByteArray bytes = read(fileName);
  if (bytes.isEmpty())
    return;
  auto ahead = std::make_unique<Ahead>();
  ahead->fileName = fileName;
  ahead->cropped = cropped;
  ahead->encoded = bytes;
  ahead->decoded =
      std::async(std::launch::async, [bytes, cropped] { return decodeBytes(bytes, cropped); });
  ahead_.push_back(std::move(ahead));
}

QImage Resources::decode(const QString &fileName, const QByteArray &encoded,
                         const QMargins &cropped, QSize drawnAt) {
  Pending pending = start(fileName, encoded, cropped, drawnAt, std::launch::deferred);
  return finish(pending);
}

Resources::Pending Resources::decodeLater(const QString &fileName, const QByteArray &encoded,
                                          const QMargins &cropped, QSize drawnAt) {
  return start(fileName, encoded, cropped, drawnAt, std::launch::async);
}

Resources::Pending Resources::start(const QString &fileName, const QByteArray &encoded,
                                    const QMargins &cropped, QSize drawnAt, std::launch policy) {
  Pending pending;
  pending.fileName_ = fileName;
  pending.drawnAt_ = drawnAt;
  // Bytes that could not be read were reported when they were asked for.
  pending.reportsFailure_ = !encoded.isEmpty();
  std::future<Decoded> fromAhead;
  const auto ahead = std::find_if(ahead_.begin(), ahead_.end(), [&](const auto &a) {
    return a->fileName == fileName && a->cropped == cropped && a->encoded.isSharedWith(encoded);
  });
  if (!encoded.isEmpty() && ahead != ahead_.end()) {
    fromAhead = std::move((*ahead)->decoded);
    ahead_.erase(ahead);
  }
  pending.result_ =
      std::async(policy, [fromAhead = std::move(fromAhead), encoded, cropped, drawnAt]() mutable {
        if (encoded.isEmpty())
          return QImage();
        return fitted(fromAhead.valid() ? fromAhead.get() : decodeBytes(encoded, cropped), drawnAt);
      });
  return pending;
}

QImage Resources::finish(Pending &pending) {
  QImage picture = pending.result_.get();
  if (picture.isNull() && pending.reportsFailure_)
    reportOnce(pending.fileName_);
  return picture;
}

QImage Resources::fitted(Decoded fromDecoder, QSize drawnAt) {
  MappedPixels pixels = std::move(fromDecoder.pixels);
  QImage decoded = std::move(fromDecoder.image);
  const QSize size = decoded.size();
  if (decoded.isNull())
    return {};
  // The reader makes an image of its own when the one it was given does
  // not suit the file.
  const bool inMapping = !pixels.isNull() && decoded.constBits() == pixels.bits();
  const QImage::Format format = decoded.format();
  const qsizetype bytesPerLine = decoded.bytesPerLine();
  if (drawnAt.isEmpty() || drawnAt == decoded.size()) {
    if (!inMapping)
      return decoded;
    decoded = QImage();
    return std::move(pixels).take(size, bytesPerLine, format);
  }
  const bool scalesOverItself =
      inMapping && PictureScaler::fitsInPlace(size, drawnAt) &&
      (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied);
  if (!scalesOverItself)
    return PictureFit::scaled(decoded, drawnAt);
  decoded = QImage();
  const qsizetype drawnBytesPerLine = qsizetype(drawnAt.width()) * 4;
  PictureFit::scale(pixels.bits(), bytesPerLine, size, pixels.bits(), drawnBytesPerLine, drawnAt,
                    format);
  pixels.shrink(drawnBytesPerLine * drawnAt.height());
  return std::move(pixels).take(drawnAt, drawnBytesPerLine, format);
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
