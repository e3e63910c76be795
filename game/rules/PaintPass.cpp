#include "game/rules/PaintPass.h"

#include "game/rules/Drawing.h"
#include "game/rules/Rules.h"

#include <algorithm>

void paintPass(GameState &s, Drawing &d) {
  if (s.RocketExists)
    d.rocket(s.PRocketX, s.PRocketY);

  const int bomberY = Rules::bomberY(s);

  if (s.BombeNotLarged) {
    // A bomber that is not in play carries no bomb that could be hit, so
    // the hanging variant of the test only runs while it flies.
    if (s.BombardierExists) {
      Rules::hangingBombUpdate(s);
      d.bomb(s.BBX, s.BBY);
      Rules::rocketBombTest(s, d, true);
    }
  } else {
    // A falling bomb is never drawn above the bomber in play.
    d.bomb(s.BBX, s.BombardierExists ? std::max(s.BBY, bomberY) : s.BBY);
    Rules::rocketBombTest(s, d, false);
    Rules::groundTest(s, d);
  }

  // Drawn after the bomb, so explosions of the bomb tests lie beneath it.
  if (s.BombardierExists)
    d.bomber(s.PBombardierX, bomberY);
  Rules::rocketBomberTest(s, d, bomberY);
}
