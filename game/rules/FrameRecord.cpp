/*
 * Records each drawing call as a Drawn item in call order, then hands it on to the chained drawing
 * if there is one.
 */
#include "game/rules/FrameRecord.h"

#include "game/rules/PaintPass.h"

#include <utility>

void FrameRecorder::rocket(int x, int y) {
  // Recording happens first, so the frame holds the item in call order whatever the next drawing
  // does.
  frame.push_back({Drawn::Rocket, x, y});
  if (next_)
    next_->rocket(x, y);
}

void FrameRecorder::bomb(int x, int y) {
  frame.push_back({Drawn::Bomb, x, y});
  if (next_)
    next_->bomb(x, y);
}

void FrameRecorder::bomber(int x, int y) {
  frame.push_back({Drawn::Bomber, x, y});
  if (next_)
    next_->bomber(x, y);
}

void FrameRecorder::explosion(int x, int y) {
  frame.push_back({Drawn::Explosion, x, y});
  if (next_)
    next_->explosion(x, y);
}

// The state is taken by value, so the flags the collision tests change stay on the copy.
Frame nextFrame(GameState copy) {
  FrameRecorder recorder;
  paintPass(copy, recorder);
  return std::move(recorder.frame);
}
