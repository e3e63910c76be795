#include "game/rules/Rules.h"

#include "game/rules/Drawing.h"
#include "game/rules/Layout.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

void Rules::rocketTick(GameState &s) {
  if (!s.Go)
    return;
  s.Time += 1.0;
  s.PRocketY = Layout::trunc(s.Bottom - (s.Acceleration * 0.5 * s.Time) * s.Time);
  // Gone past the top by half its height: back on the pad, ready again.
  if (!(-s.Fusee.h / 2.0 < s.PRocketY)) {
    s.Time = 0.0;
    s.PRocketY = s.Bottom;
    s.RocketExists = true;
    s.Go = false;
  }
}

void Rules::bomberTick(GameState &s, const RandomInt &random) {
  s.PBombardierX += s.Vit;
  if ((s.W - s.Bombardier.w / 2.0) < s.PBombardierX) {
    // A new crossing, starting at a random point of its wave.
    s.PBombardierX = Layout::trunc(s.Bombardier.w / 2.0);
    s.Phi0 = random(0, MaxPhaseDegrees) * Pi / 180.0;
    s.BombardierExists = true;
  }
  s.BBX = s.PBombardierX;
  if (!s.BombeNotLarged) {
    s.TimeB += 1;
    s.BBY = Layout::trunc(s.BBY0 + (s.Acceleration * 0.5 * s.TimeB) * s.TimeB);
  }
}

bool Rules::keyDown(GameState &s, KeyHit hit) {
  bool changed = false;
  // Both checks run for every key, so one key bound to both releases the
  // bomb and then launches the rocket.
  if (s.BombeNotLarged && hit.bombKey && s.BombardierExists) {
    s.BombeNotLarged = false;
    s.TimeB = 0;
    changed = true;
  }
  if (hit.rocketKey) {
    s.Go = s.RocketExists ? !s.Go : false;
    s.Time = 0.0;
    s.PRocketY = s.Bottom;
    s.RocketExists = true;
    s.BombardierExists = true;
    changed = true;
  }
  return changed;
}

double Rules::waveAngle(const GameState &s) {
  // One full wave for every half canvas width covered.
  return (2 * s.PBombardierX) * Pi / (s.W / 2.0) + s.Phi0;
}

double Rules::bomberHeight(const GameState &s) {
  return s.PBombardierY + (s.Ratio * WaveAmplitude) * std::sin(waveAngle(s));
}

int Rules::bomberY(const GameState &s) {
  return Layout::trunc(bomberHeight(s));
}

double Rules::distance(int x1, int y1, int x2, int y2) {
  // 64-bit so that points far apart on a very large canvas cannot overflow.
  const std::int64_t dx = x1 - x2;
  const std::int64_t dy = y1 - y2;
  return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

void Rules::hangingBombUpdate(GameState &s) {
  s.BBY = Layout::trunc(bomberHeight(s) + s.Bombe.h);
  s.BBY0 = s.BBY;
}

bool Rules::rocketBombTest(GameState &s, Drawing &d, bool hanging) {
  if (!(distance(s.PRocketX, s.PRocketY, s.BBX, s.BBY) < HitDistance * s.Ratio && s.RocketExists))
    return false;
  d.explosion(s.PRocketX, s.PRocketY);
  s.RocketExists = false;
  s.BombeNotLarged = true;
  if (hanging)
    s.BombardierExists = false;
  return true;
}

bool Rules::groundTest(GameState &s, Drawing &d) {
  if (!(s.H < s.BBY))
    return false;
  d.explosion(s.BBX, s.BBY);
  const double reach = HitDistance * s.Ratio;
  if (std::abs(s.BBX - s.PRocketX) < reach && std::abs(s.PRocketY - s.Bottom) < reach &&
      s.RocketExists)
    s.RocketExists = false;
  s.BombeNotLarged = true;
  return true;
}

bool Rules::rocketBomberTest(GameState &s, Drawing &d, int bomberY) {
  if (!(s.RocketExists && s.BombardierExists &&
        distance(s.PRocketX, s.PRocketY, s.PBombardierX, bomberY) < s.Bombardier.w / 2.0))
    return false;
  d.explosion(s.BBX, s.BBY);
  s.BombardierExists = false;
  s.RocketExists = false;
  return true;
}
