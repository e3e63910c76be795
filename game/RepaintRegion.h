#pragma once

#include "game/PainterDrawing.h"
#include "game/rules/FrameRecord.h"

#include <QRegion>

// Extra pixels around each picture's rectangle, so that a smoothed edge is
// never left behind.
constexpr int RepaintPad = 2;

// The canvas rectangle a drawn picture covers, padded.
QRect drawnRect(const Drawn &item, const ScenePictures &pictures);

// The pixels that may differ between the frame on screen and the next one.
// A sprite drawn at the same place in both frames is left alone: the order of
// the sprites never changes, so the pixels it covers come out the same.
// Explosions are always included, the old ones so that their flash is erased.
QRegion changedRegion(const Frame &shown, const Frame &next, const ScenePictures &pictures);
