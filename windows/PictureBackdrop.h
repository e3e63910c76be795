#pragma once

class QPixmap;
class QWidget;

// Fills the window's background with the picture covering it, cropped to
// the window's proportions and centred; black where there is no picture.
// The window keeps a copy of its own size only.
void paintBackdrop(QWidget &window, const QPixmap &picture);
