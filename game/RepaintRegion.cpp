#include "game/RepaintRegion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const QPixmap &pictureOf(Drawn::Kind kind, const ScenePictures &pictures) {
  switch (kind) {
  case Drawn::Rocket:
    return pictures.rocket;
  case Drawn::Bomb:
    return pictures.bomb;
  case Drawn::Bomber:
    return pictures.bomber;
  case Drawn::Explosion:
    break;
  }
  return pictures.explosion;
}

const Drawn *find(const Frame &frame, Drawn::Kind kind) {
  const auto it =
      std::find_if(frame.begin(), frame.end(), [kind](const Drawn &d) { return d.kind == kind; });
  return it == frame.end() ? nullptr : &*it;
}
qint64 area(const QRect &r) {
  return qint64(r.width()) * r.height();
}

// Each rectangle of the region costs a copy of the landscape and a transfer
// to the display of its own: rectangles that overlap or nearly touch (the
// bomb under its bomber) are joined when little is added by doing so.
void mergeNeighbours(std::vector<QRect> &rects) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
        const QRect both = rects[i].united(rects[j]);
        if (area(both) * 4 <= (area(rects[i]) + area(rects[j])) * 5) {
          rects[i] = both;
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
    }
  }
}
} // namespace

QRect drawnRect(const Drawn &item, const ScenePictures &pictures) {
  const QPixmap &picture = pictureOf(item.kind, pictures);
  const QSize size = logicalSize(picture);
  const qreal ratio = picture.devicePixelRatio();
  const int pad = ratio == std::floor(ratio) ? 0 : 1;
  return QRect(centredCorner(item.x, item.y, size.width(), size.height()), size)
      .adjusted(-pad, -pad, pad, pad);
}

QRegion changedRegion(const Frame &shown, const Frame &next, const ScenePictures &pictures) {
  std::vector<QRect> rects;
  for (const Drawn::Kind kind : {Drawn::Rocket, Drawn::Bomb, Drawn::Bomber}) {
    const Drawn *before = find(shown, kind);
    const Drawn *after = find(next, kind);
    if (before && after && *before == *after)
      continue;
    // A sprite that moved a few pixels: one rectangle around both places.
    QRect r;
    if (before)
      r = drawnRect(*before, pictures);
    if (after)
      r = r.united(drawnRect(*after, pictures));
    rects.push_back(r);
  }
  for (const Frame *frame : {&shown, &next}) {
    for (const Drawn &d : *frame) {
      if (d.kind == Drawn::Explosion)
        rects.push_back(drawnRect(d, pictures));
    }
  }
  mergeNeighbours(rects);

  QRegion region;
  for (const QRect &r : rects)
    region += r;
  return region;
}
