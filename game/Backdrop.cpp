#include "game/Backdrop.h"

#include "game/rules/Layout.h"
#include "platform/FreedMemory.h"
#include "platform/PictureScaler.h"
#include "platform/Resources.h"
#include "resources/ResourceFiles.h"

namespace {
// The bottom rows of the landscape are never shown.
QMargins hiddenRows() {
  return QMargins(0, 0, 0, Layout::LandscapeHiddenRows);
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
  if (pending_.isValid()) {
    // Made for another size, it is of no use: the size asked for is made
    // below.
    const bool fits = pending_.drawnAt() == device;
    QImage made = resources_.finish(pending_);
    if (fits)
      picture_ = made.isNull() ? QImage() : made.convertToFormat(QImage::Format_RGB32);
    if (fits && picture_.isNull())
      return blackAt(device, devicePixelRatio);
  }
  // While sizes follow each other (a window dragged to a new size) the
  // decoded landscape is kept, each size then only a scaling; a size after a
  // quiet time is decoded at that size.
  if (picture_.isNull())
    picture_ = sourceKept_.isActive() ? PictureScaler::scaled(source(), device) : decoded(device);
  if (picture_.isNull())
    return blackAt(device, devicePixelRatio);
  picture_.setDevicePixelRatio(devicePixelRatio);
  sourceKept_.start();
  return picture_;
}

const QImage &Backdrop::blackAt(QSize device, qreal devicePixelRatio) {
  picture_ = QImage(device, QImage::Format_RGB32);
  picture_.fill(Qt::black);
  picture_.setDevicePixelRatio(devicePixelRatio);
  sourceKept_.start();
  return picture_;
}

void Backdrop::prepare(QSize device) {
  // Only where nothing is shown yet: a picture in hand and one in the
  // making would be two full-size pictures besides the decoded landscape.
  if (device.isEmpty() || !picture_.isNull() || pending_.isValid() || sourceKept_.isActive())
    return;
  if (file_.isEmpty())
    file_ = resources_.encoded(ResourceFile::Landscape);
  pending_ = resources_.decodeLater(ResourceFile::Landscape, file_, hiddenRows(), device);
}

QImage Backdrop::decoded(QSize drawnAt) {
  if (file_.isEmpty())
    file_ = resources_.encoded(ResourceFile::Landscape);
  return resources_.decode(ResourceFile::Landscape, file_, hiddenRows(), drawnAt)
      .convertToFormat(QImage::Format_RGB32);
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
