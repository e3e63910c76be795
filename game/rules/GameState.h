#pragma once

// Width and height of a picture, in pixels.
struct SpriteSize {
  int w = 0;
  int h = 0;

  bool operator==(const SpriteSize &) const = default;
};

// Everything the flight and collision rules own, on plain data. Positions are
// canvas pixels of each object's centre, y growing downward; time counts 50 ms
// ticks.
struct GameState {
  // Screen factor and sizes, set when the window opens and at each resize.
  double Ratio = 1.0;
  int W = 0;             // canvas width
  int H = 0;             // canvas height
  SpriteSize Fusee;      // rocket picture, scaled by Ratio
  SpriteSize Bombardier; // bomber picture, scaled by Ratio
  SpriteSize Bombe;      // bomb picture, scaled by Ratio

  // Rocket.
  int PRocketX = 0;
  int PRocketY = 0;
  int Bottom = 0;
  double Time = 0.0;
  bool Go = false;
  bool RocketExists = true;

  // Bomber.
  int PBombardierX = 0;
  int PBombardierY = 0;
  int Vit = 12;      // bomber's step per tick, in pixels
  double Phi0 = 0.0; // phase of the wave at the start of this crossing
  bool BombardierExists = true;

  // Bomb.
  int BBX = 0;                // bomb's centre, x
  int BBY = 0;                // bomb's centre, y
  int BBY0 = 0;               // bomb's height when it was released
  bool BombeNotLarged = true; // still hanging under the bomber (not released)
  double Acceleration = 0.8;
  int TimeB = 0; // ticks since the bomb was released

  bool operator==(const GameState &) const = default;
};
