#pragma once

#include <QRect>

// The first screen: its area without panels and docks, and its colour depth.
class ScreenInfo {
public:
  virtual ~ScreenInfo() = default;
  virtual QRect availableGeometry() const = 0;
  virtual int depth() const = 0;
};
