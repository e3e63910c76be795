#pragma once

#include "game/rules/GameState.h"

namespace Layout {
constexpr int Margin = 20;                // frame around the canvas
constexpr double ReferenceWidth = 2560.0; // screen width at which sprites keep their file size
constexpr int LandscapeHiddenRows = 100;  // bottom rows of the landscape never shown

// Real-to-integer conversions truncate toward zero: 839.6 -> 839, -44.6 -> -44.
constexpr int trunc(double v) {
  return static_cast<int>(v);
}

double ratioFor(int availableWidth);
SpriteSize scaled(SpriteSize picture, double ratio);

// Puts the canvas size and every game object's start position into the state.
// Flags, flight times and the wave phase are left as they are, so a resize in
// mid-flight carries on from the running times.
void resetPositions(GameState &s, int canvasWidth, int canvasHeight);
} // namespace Layout
