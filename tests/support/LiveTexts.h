#pragma once

#include "settings/Preferences.h"
#include "texts/TextModule.h"

// The live preferences and the texts that follow them, as the program makes
// them, for a part tested on its own.
struct LiveTexts {
  Preferences preferences;
  TextModule texts{preferences};

  // The language in force, with its texts.
  void setLanguage(int langage, bool automatic = false) {
    preferences.setLanguage(langage, automatic);
    texts.follow();
  }
  void setKeys(const QString &rocket, const QString &bomb) {
    Settings next = preferences.value();
    next.RightBottomKey = rocket;
    next.LeftBottomKey = bomb;
    preferences.change(next);
  }
};
