#pragma once

#include "game/rules/Drawing.h"
#include "game/rules/GameState.h"

#include <cstddef>
#include <vector>

// One thing a paint pass drew, at the centre point it was drawn at.
struct Drawn {
  enum Kind { Rocket, Bomb, Bomber, Explosion };
  Kind kind;
  int x;
  int y;
  bool operator==(const Drawn &) const = default;
};

// Everything one pass drew, in drawing order.
using Frame = std::vector<Drawn>;

// Writes down what a pass draws, and hands every call on to another drawing
// when it is given one.
class FrameRecorder final : public Drawing {
public:
  // Room for the three pictures and the explosions a pass may draw: a frame
  // is recorded several times a tick, with one allocation each.
  static constexpr std::size_t ItemsReserved = 6;

  explicit FrameRecorder(Drawing *next = nullptr) : next_(next) { frame.reserve(ItemsReserved); }

  void rocket(int x, int y) override;
  void bomb(int x, int y) override;
  void bomber(int x, int y) override;
  void explosion(int x, int y) override;

  Frame frame;

private:
  Drawing *next_;
};

// What the next pass will draw from this state, found by running that very
// pass on a copy: the rules are not written twice, and nothing is drawn or
// heard.
Frame nextFrame(GameState copy);
