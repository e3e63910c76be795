#pragma once

#include "settings/Settings.h"

#include <QString>

// The two keys that drive the game, as the texts a key press delivers.
struct GameKeys {
  QString rocket;
  QString bomb;

  static GameKeys of(const Settings &settings) {
    return {settings.RightBottomKey, settings.LeftBottomKey};
  }
};

// Key texts are compared without regard to letter case. A press that
// delivers no text (a modifier alone) matches no game key.
inline bool keyMatches(const QString &pressed, const QString &gameKey) {
  return !pressed.isEmpty() && QString::compare(pressed, gameKey, Qt::CaseInsensitive) == 0;
}
