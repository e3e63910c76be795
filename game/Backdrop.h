#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QTimer>

class Resources;

namespace BackdropTiming {
// How long the decoded landscape outlives its last use: a window dragged to
// a new size asks for many sizes in a row, each then only a scaling.
constexpr int KeepSourceMs = 1000;
} // namespace BackdropTiming

// The landscape behind the playing field at the canvas's size in device
// pixels. Between resizes only the compressed file and that one picture are
// kept; the decoded landscape lives only while sizes keep changing.
class Backdrop {
public:
  explicit Backdrop(Resources &resources);

  // The landscape at the given size (black when it cannot be read), made on
  // the first call at a new size.
  const QImage &at(QSize device, qreal devicePixelRatio);
  void clear() { picture_ = QImage(); }

  bool holdsSource() const { return !source_.isNull(); }
  // Drops the decoded landscape and hands its memory back; the next new
  // size decodes the file again.
  void releaseSource();

private:
  const QImage &source();

  Resources &resources_;
  QByteArray file_;
  QImage source_;
  QImage picture_;
  QTimer sourceKept_;
};
