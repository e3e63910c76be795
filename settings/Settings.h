#pragma once

#include "game/rules/DefaultKeys.h"

#include <QString>
#include <QStringList>

// Everything the preferences file stores, as one plain value.
struct Settings {
  double Longueur = 135.0; // reference length
  int Unit = 0;            // unit of length
  int Langage = 0;         // 0 English, 1 French, 2 German
  int Orientation = 1;     // page orientation: 1 portrait, 2 landscape
  // The main window's content top and left when the file was written.
  int WindowTop = 0;
  int WindowLeft = 0;
  QStringList RecentPaths;
  int RecentIndex = -1;
  bool CheckAtStart = false;
  bool AutoLangage = false; // the language follows the system's
  QString LeftBottomKey = QString::fromUtf16(DefaultKeys::Bomb);
  QString RightBottomKey = QString::fromUtf16(DefaultKeys::Rocket);

  bool operator==(const Settings &) const = default;
};
