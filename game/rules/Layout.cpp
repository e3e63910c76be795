#include "game/rules/Layout.h"

double Layout::ratioFor(int availableWidth) {
  return availableWidth / ReferenceWidth;
}

SpriteSize Layout::scaled(SpriteSize picture, double ratio) {
  return {trunc(picture.w * ratio), trunc(picture.h * ratio)};
}

void Layout::resetPositions(GameState &s, int canvasWidth, int canvasHeight) {
  s.W = canvasWidth;
  s.H = canvasHeight;
  s.PRocketX = trunc(s.W / 2.0);
  // The rocket's centre stands 85 x Ratio below where its picture would sit
  // on the canvas bottom edge.
  s.Bottom = trunc((s.H - s.Fusee.h / 2.0) + s.Ratio * 85);
  s.PRocketY = s.Bottom;
  s.PBombardierX = trunc(s.Bombardier.w / 2.0);
  s.PBombardierY = trunc(s.Bombardier.h / 2.0 + 100);
  s.BBX = s.PBombardierX;
  s.BBY = s.PBombardierY - s.Bombe.h;
}
