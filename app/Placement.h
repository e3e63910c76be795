#pragma once

#include <QRect>

// Where the main window's content area goes on the first screen: the bar above
// it (title bar and menu bar) is kept free at the top of the available area.
inline QRect contentPlacement(const QRect &available, int barAboveContent) {
  return QRect(available.left(), available.top() + barAboveContent, available.width(),
               available.height() - barAboveContent);
}
