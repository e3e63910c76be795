#pragma once

// Width and height of a picture, in pixels.
struct SpriteSize {
  int w = 0;
  int h = 0;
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
  int Vit = 12;
  double Phi0 = 0.0;
  bool BombardierExists = true;

  // Bomb.
  int BBX = 0;
  int BBY = 0;
  int BBY0 = 0;
  bool BombeNotLarged = true;
  double Acceleration = 0.8;
  int TimeB = 0;
};
