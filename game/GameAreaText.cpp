#include "game/GameAreaText.h"

#include "game/Canvas.h"
#include "texts/TextTable.h"

void describeGameArea(Canvas &canvas, int langage, const QString &rocketKey,
                      const QString &bombKey) {
  if (!TextTable::hasLanguagePass(langage))
    return;
  canvas.setAccessibleName(QString::fromUtf16(TextTable::gameAreaName()[langage]));
  // Both keys go in at once: a key that reads "%2" is not taken for a marker.
  canvas.setAccessibleDescription(
      QString::fromUtf16(TextTable::gameAreaDescription()[langage]).arg(rocketKey, bombKey));
}
