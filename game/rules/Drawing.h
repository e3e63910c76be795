#pragma once

// What a paint pass puts on the canvas. Points are the centres of the
// pictures, in canvas pixels. Whoever implements this decides what "draw"
// means: a painter, a recording for a test, or nothing at all.
class Drawing {
public:
  virtual ~Drawing() = default;
  virtual void rocket(int x, int y) = 0;
  virtual void bomb(int x, int y) = 0;
  virtual void bomber(int x, int y) = 0;
  // The explosion picture and its sound, together.
  virtual void explosion(int x, int y) = 0;
};
