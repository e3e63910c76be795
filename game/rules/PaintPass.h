#pragma once

#include "game/rules/GameState.h"

class Drawing;

// One frame of the scene: draws the rocket, the bomb and the bomber in a fixed
// order and runs the collision tests between them, each test seeing the flags
// as the earlier steps left them. The only state it changes is what the tests
// and the hanging bomb's height change.
void paintPass(GameState &s, Drawing &d);
