/*
 * Holds the live settings and emits changed, with the previous value, only when a replacement
 * actually differs.
 */
#include "settings/Preferences.h"

#include <utility>

void Preferences::change(const Settings &next) {
  if (next == value_)
    return;
  const Settings before = std::exchange(value_, next);
  emit changed(before);
}

void Preferences::setLanguage(int langage, bool automatic) {
  Settings next = value_;
  next.Langage = langage;
  next.AutoLangage = automatic;
  change(next);
}
