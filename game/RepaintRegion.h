#pragma once

#include "game/PainterDrawing.h"
#include "game/rules/FrameRecord.h"

#include <QRegion>

// The canvas rectangle a drawn picture covers: the part of it that shows,
// its transparent margins left out. On a screen scaled by a
// fraction a picture's edge may fall within a logical pixel and be drawn
// into the next one: there the rectangle takes one more pixel all round. At
// a whole scale every picture covers whole device pixels of its own
// rectangle, and anything more would be sent to the display for nothing.
QRect drawnRect(const Drawn &item, const ScenePictures &pictures);

// The pixels that may differ between the frame on screen and the next one.
// A sprite drawn at the same place in both frames is left alone: the order of
// the sprites never changes, so the pixels it covers come out the same.
// Explosions are always included, the old ones so that their flash is erased.
QRegion changedRegion(const Frame &shown, const Frame &next, const ScenePictures &pictures);

// The display copies a repainted rectangle row by row, and a row costs it
// least when it starts and ends on a 16-byte boundary of its screen: a
// rectangle widened to whole groups of four 32-bit pixels there, given where
// on the screen the canvas's left edge lies.
namespace DisplayRows {
constexpr int PixelsPerGroup = 4;
} // namespace DisplayRows
QRect alignedForDisplay(const QRect &rect, int canvasScreenX);

// The changed region with each of its rectangles so widened: what a tick asks
// the toolkit to repaint.
QRegion changedRegionForDisplay(const Frame &shown, const Frame &next,
                                const ScenePictures &pictures, int canvasScreenX);
