#include "app/GameAreaText.h"

#include "game/Canvas.h"
#include "game/MW.h"
#include "texts/TextTable.h"

void describeGameArea(MW &w, int langage, const QString &rocketKey, const QString &bombKey) {
  if (!TextTable::hasLanguagePass(langage))
    return;
  Canvas &canvas = w.Cnvs();
  canvas.setAccessibleName(QString::fromUtf16(TextTable::gameAreaName()[langage]));
  // Both keys go in at once: a key that reads "%2" is not taken for a marker.
  canvas.setAccessibleDescription(
      QString::fromUtf16(TextTable::gameAreaDescription()[langage]).arg(rocketKey, bombKey));
}
