#pragma once

#include <QRect>

class QPixmap;

// The part of a picture that is not wholly transparent, in logical pixels
// from its top-left corner: all that drawing it can change. The whole
// picture where it has no transparency or shows nothing at all.
QRect visiblePart(const QPixmap &picture);
