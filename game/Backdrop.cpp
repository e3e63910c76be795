#include "game/Backdrop.h"

#include "game/rules/Layout.h"
#include "platform/FreedMemory.h"
#include "platform/PictureFit.h"
#include "platform/Resources.h"
#include "resources/ResourceFiles.h"

#include <utility>

namespace {
// The bottom rows of the landscape are never shown.
QMargins hiddenRows() {
  return QMargins(0, 0, 0, Layout::LandscapeHiddenRows);
}

// The landscape is drawn opaque, in the format the paint pass copies fastest.
QImage inDrawnFormat(QImage picture) {
  return picture.convertToFormat(QImage::Format_RGB32);
}
} // namespace

Backdrop::Backdrop(Resources &resources) : resources_(resources) {
  // The landscape is drawn with the window's first frame: it is decoded on a
  // thread of its own while the window is being built.
  resources_.decodeAhead(ResourceFile::Landscape, hiddenRows());
  sourceKept_.setSingleShot(true);
  sourceKept_.setInterval(BackdropTiming::KeepSourceMs);
  sourceKept_.callOnTimeout([this] { releaseSource(); });
}

const QImage &Backdrop::at(QSize device, qreal devicePixelRatio) {
  if (device.isEmpty()) {
    picture_ = QImage();
    return picture_;
  }
  // A state change that keeps the size (leaving full screen lays out once at
  // the old size, then at the new one) keeps the picture already there.
  if (picture_.size() == device && picture_.devicePixelRatio() == devicePixelRatio)
    return picture_;

  // The old picture goes before the new one is made: never three full-size
  // pictures at once.
  picture_ = QImage();
  // A picture prepared for this size is taken, even when its decoding failed
  // (the file would fail again); one prepared for another size is dropped.
  const bool prepared = pending_.isValid() && pending_.drawnAt() == device;
  if (pending_.isValid()) {
    QImage made = resources_.finish(pending_);
    if (prepared)
      picture_ = inDrawnFormat(std::move(made));
  }
  // While sizes follow each other (a window dragged to a new size) the
  // decoded landscape is kept, each size then only a scaling; a size after a
  // quiet time is decoded at that size.
  if (!prepared)
    picture_ = sourceKept_.isActive() ? PictureFit::scaled(source(), device) : decoded(device);
  if (picture_.isNull()) {
    picture_ = QImage(device, QImage::Format_RGB32);
    picture_.fill(Qt::black);
  }
  picture_.setDevicePixelRatio(devicePixelRatio);
  sourceKept_.start();
  return picture_;
}

void Backdrop::prepare(QSize device) {
  // Only where nothing is shown yet: a picture in hand and one in the
  // making would be two full-size pictures besides the decoded landscape.
  if (device.isEmpty() || !picture_.isNull() || pending_.isValid() || sourceKept_.isActive())
    return;
  pending_ = resources_.decodeLater(ResourceFile::Landscape, file(), hiddenRows(), device);
}

const QByteArray &Backdrop::file() {
  if (file_.isEmpty())
    file_ = resources_.encoded(ResourceFile::Landscape);
  return file_;
}

QImage Backdrop::decoded(QSize drawnAt) {
  return inDrawnFormat(resources_.decode(ResourceFile::Landscape, file(), hiddenRows(), drawnAt));
}

const QImage &Backdrop::source() {
  if (source_.isNull())
    source_ = decoded({});
  return source_;
}

void Backdrop::releaseSource() {
  sourceKept_.stop();
  if (source_.isNull())
    return;
  source_ = QImage();
  returnFreedMemory();
}
