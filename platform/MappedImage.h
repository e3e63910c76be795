#pragma once

#include <QImage>
#include <QSize>

// An image of the given size and format whose pixels live in their own
// memory mapping, returned to the system when the last copy of the image
// goes. Large mappings ask the kernel for huge pages: a full-screen picture
// written once then touches a few dozen pages instead of thousands, which is
// most of what decoding it costs on a cold start. A null image when the size
// is empty or the mapping fails.
QImage mappedImage(QSize size, QImage::Format format);
