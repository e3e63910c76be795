#pragma once

#include "platform/Resources.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QTimer>

namespace BackdropTiming {
// A new size within this time of the last picture counts as part of a
// resize: a window dragged to a new size asks for many sizes in a row, and
// the decoded landscape is kept for them, each then only a scaling. It
// outlives its last use by as long.
constexpr int KeepSourceMs = 1000;
} // namespace BackdropTiming

// The landscape behind the playing field at the canvas's size in device
// pixels. Between resizes only the compressed file and that one picture are
// kept. A size asked for after a quiet time (the first one at start-up, a
// window maximised) is decoded straight at that size, scaled over the
// decoded pixels, so that the full-size landscape and the picture are never
// held at once; the decoded landscape lives only while sizes keep changing.
class Backdrop {
public:
  explicit Backdrop(Resources &resources);

  // The landscape at the given size (black when it cannot be read), made on
  // the first call at a new size. The same size gives the same picture
  // whether the decoded landscape was kept or not.
  const QImage &at(QSize device, qreal devicePixelRatio);
  // The size the next picture will be asked for, known before it is drawn
  // (a window exposed before its first frame): with no picture yet, it is
  // made meanwhile on a thread of its own, and at() takes it.
  void prepare(QSize device);
  bool isPreparing() const { return pending_.isValid(); }
  void clear() { picture_ = QImage(); }

  bool holdsSource() const { return !source_.isNull(); }
  // Drops the decoded landscape and hands its memory back; the next new
  // size decodes the file again.
  void releaseSource();

private:
  const QImage &source();
  // The compressed landscape, read at its first use.
  const QByteArray &file();
  // The landscape decoded, at the given size if there is one.
  QImage decoded(QSize drawnAt);

  Resources &resources_;
  QByteArray file_;
  QImage source_;
  QImage picture_;
  Resources::Pending pending_;
  QTimer sourceKept_;
};
