#pragma once

#include "game/rules/GameState.h"
#include "game/rules/Layout.h"

// Game states laid out on known canvases, with the sprite sizes of the
// shipped pictures' proportions.
namespace Scenes {
// A 1280-wide screen (Ratio 0.5) and a 1400 x 817 canvas: rocket pad at 839.
inline GameState halfScale() {
  GameState s;
  s.Ratio = 0.5;
  s.Fusee = {20, 40};
  s.Bombardier = {150, 44};
  s.Bombe = {65, 16};
  Layout::resetPositions(s, 1400, 817);
  return s;
}

// A 2560-wide screen (Ratio 1) and a 2520 x 1400 canvas.
inline GameState fullScale() {
  GameState s;
  s.Ratio = 1.0;
  s.Fusee = {40, 80};
  s.Bombardier = {300, 89};
  s.Bombe = {130, 32};
  Layout::resetPositions(s, 2520, 1400);
  return s;
}
} // namespace Scenes
