#pragma once

#include "game/rules/GameState.h"

#include <functional>

class Drawing;

// The flight and firing rules, as functions of the game state. The clocks,
// the keys and the paint pass call them; none of them draws anything except
// through the Drawing a collision test is given.
namespace Rules {
constexpr double Pi = 3.14159265;
constexpr double WaveAmplitude = 50.0; // pixels at Ratio 1
constexpr double HitDistance = 100.0;  // pixels at Ratio 1
constexpr int MaxPhaseDegrees = 180;

// A whole number from lo to hi, both included. The product draws from a
// platform-seeded generator; a test passes a fixed sequence.
using RandomInt = std::function<int(int lo, int hi)>;

// Which game keys a pressed key matched.
struct KeyHit {
  bool bombKey = false;
  bool rocketKey = false;
};

void rocketTick(GameState &s);
void bomberTick(GameState &s, const RandomInt &random);
// Returns true when the state changed.
bool keyDown(GameState &s, KeyHit hit);

double waveAngle(const GameState &s);
double bomberHeight(const GameState &s); // real, before truncation
int bomberY(const GameState &s);

// Straight-line distance between two canvas points; squares summed exactly.
double distance(int x1, int y1, int x2, int y2);

void hangingBombUpdate(GameState &s);
// Each test returns true when it fired (and drew its explosion).
bool rocketBombTest(GameState &s, Drawing &d, bool hanging);
bool groundTest(GameState &s, Drawing &d);
bool rocketBomberTest(GameState &s, Drawing &d, int bomberY);
} // namespace Rules
