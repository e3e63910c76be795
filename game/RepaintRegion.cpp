/*
 * Works out which canvas pixels a tick must repaint. Each drawn item's rectangle comes from its
 * prepared picture and the part of it that shows. A sprite that differs between the shown and the
 * next frame adds one rectangle covering both places, and every explosion of either frame adds its
 * own. The display variant widens each rectangle to whole pixel groups before joining them.
 */
#include "game/RepaintRegion.h"

#include <algorithm>
#include <cmath>

namespace {
struct Picture {
  const QPixmap &pixmap;
  const QRect &shows;
};

// Explosion, and any value the switch does not name, falls through to the explosion picture, so
// every path returns one.
Picture pictureOf(Drawn::Kind kind, const ScenePictures &pictures) {
  switch (kind) {
  case Drawn::Rocket:
    return {pictures.rocket, pictures.rocketShows};
  case Drawn::Bomb:
    return {pictures.bomb, pictures.bombShows};
  case Drawn::Bomber:
    return {pictures.bomber, pictures.bomberShows};
  case Drawn::Explosion:
    break;
  }
  return {pictures.explosion, pictures.explosionShows};
}

// Only the first item of a kind is found, so each sprite kind is compared once per frame.
const Drawn *find(const Frame &frame, Drawn::Kind kind) {
  const auto it =
      std::find_if(frame.begin(), frame.end(), [kind](const Drawn &d) { return d.kind == kind; });
  return it == frame.end() ? nullptr : &*it;
}

} // namespace

QRect drawnRect(const Drawn &item, const ScenePictures &pictures) {
  const Picture picture = pictureOf(item.kind, pictures);
  const QSize size = logicalSize(picture.pixmap);
  // Example: a 40 x 20 picture centred on (100, 50) covers (80, 40) to (119, 59). A shown part at
  // (5, 2), 30 x 16, moves to (85, 42) and is clipped to that whole.
  const QRect whole(centredCorner(item.x, item.y, size.width(), size.height()), size);
  const QRect shows =
      picture.shows.isNull() ? whole : picture.shows.translated(whole.topLeft()) & whole;
  const qreal ratio = picture.pixmap.devicePixelRatio();
  // Ratio 1.5 pads by one pixel all round; ratio 2 pads by none.
  const int pad = ratio == std::floor(ratio) ? 0 : 1;
  return shows.adjusted(-pad, -pad, pad, pad);
}

namespace {
// Calls `add` with each rectangle of the canvas where the two frames may
// differ.
template <typename Add>
void forEachChange(const Frame &shown, const Frame &next, const ScenePictures &pictures, Add add) {
  for (const Drawn::Kind kind : {Drawn::Rocket, Drawn::Bomb, Drawn::Bomber}) {
    const Drawn *before = find(shown, kind);
    const Drawn *after = find(next, kind);
    if (before && after && *before == *after)
      continue;
    // A sprite that moved a few pixels: one rectangle around both places.
    QRect r;
    // A sprite in only one of the frames gives its own rectangle alone, since uniting a null
    // rectangle with another returns the other.
    if (before)
      r = drawnRect(*before, pictures);
    if (after)
      r = r.united(drawnRect(*after, pictures));
    add(r);
  }
  // Explosions are not matched between frames: each one adds its rectangle, even where the same
  // explosion stands in both.
  for (const Frame *frame : {&shown, &next}) {
    for (const Drawn &d : *frame) {
      if (d.kind == Drawn::Explosion)
        add(drawnRect(d, pictures));
    }
  }
}
} // namespace

QRegion changedRegion(const Frame &shown, const Frame &next, const ScenePictures &pictures) {
  QRegion region;
  // Overlapping rectangles merge in the region, so a pixel covered twice is repainted once.
  forEachChange(shown, next, pictures, [&region](const QRect &r) { region += r; });
  return region;
}

QRect alignedForDisplay(const QRect &rect, int canvasScreenX) {
  constexpr int group = DisplayRows::PixelsPerGroup;
  const auto offset = [canvasScreenX](int x) {
    // The second modulo keeps the offset within 0 to 3 for negative positions. With the canvas at
    // 1 and x = -3: ((-2 % 4) + 4) % 4 = 2.
    return ((canvasScreenX + x) % group + group) % group;
  };
  // Example: canvas at screen x 10, rect from 5 to 20. offset(5) = 3 gives left 2, screen 12.
  // offset(20) = 2 gives right 21, screen 31, the last pixel of a group.
  const int left = rect.left() - offset(rect.left());
  const int right = rect.right() + (group - 1 - offset(rect.right()));
  return QRect(QPoint(left, rect.top()), QPoint(right, rect.bottom()));
}

QRegion changedRegionForDisplay(const Frame &shown, const Frame &next,
                                const ScenePictures &pictures, int canvasScreenX) {
  QRegion region;
  // Each rectangle is widened before it joins the region, so every vertical edge of the region
  // falls on a group boundary.
  forEachChange(shown, next, pictures, [&region, canvasScreenX](const QRect &r) {
    region += alignedForDisplay(r, canvasScreenX);
  });
  return region;
}
