#pragma once

#include <QString>

// The two keys that drive the game, as the texts a key press delivers.
struct GameKeys {
  QString rocket = QStringLiteral("=");
  QString bomb = QStringLiteral("<");
};

// Key texts are compared without regard to letter case. A press that
// delivers no text (a modifier alone) matches no game key.
inline bool keyMatches(const QString &pressed, const QString &gameKey) {
  return !pressed.isEmpty() && QString::compare(pressed, gameKey, Qt::CaseInsensitive) == 0;
}
