#pragma once

#include <QRect>

// The first screen: its area without panels and docks, and its colour depth;
// and whether the program may place its own windows on it (Wayland leaves
// that to the compositor, and tells nothing of panels).
class ScreenInfo {
public:
  virtual ~ScreenInfo() = default;
  virtual QRect availableGeometry() const = 0;
  virtual int depth() const = 0;
  virtual bool placesWindows() const = 0;
};
