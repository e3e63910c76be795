#pragma once

#include <QString>

class Canvas;

// What a screen reader says of the game's canvas in the language `langage`:
// its name, and a line on the keys in force. A language without texts of its
// own changes nothing.
void describeGameArea(Canvas &canvas, int langage, const QString &rocketKey,
                      const QString &bombKey);
