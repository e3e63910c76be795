#pragma once

#include <QRect>
#include <QSize>

// The part of a picture that covers a window completely, keeping the picture's
// proportions and cutting the overflow equally on both sides.
QRect coverSource(QSize picture, QSize window);
