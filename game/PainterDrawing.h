#pragma once

#include "game/rules/Drawing.h"

#include <QPixmap>

#include <cmath>

#include <functional>

class QPainter;

// The pictures a pass draws, prepared before any pass: the sprites scaled to
// the screen (the bomb already at its half size) and the explosion at its own
// size.
struct ScenePictures {
  QPixmap rocket;
  QPixmap bomb;
  QPixmap bomber;
  QPixmap explosion;
  // The part of each picture that shows, from its top-left corner in
  // logical pixels; a null rectangle stands for the whole picture.
  QRect rocketShows;
  QRect bombShows;
  QRect bomberShows;
  QRect explosionShows;
};

// The whole logical pixels a picture covers when drawn at its own size. A
// picture prepared for a scaled screen holds more device pixels and may end
// within a logical pixel.
inline QSize logicalSize(const QPixmap &picture) {
  const QSizeF size = picture.deviceIndependentSize();
  return {static_cast<int>(std::ceil(size.width() - 1e-6)),
          static_cast<int>(std::ceil(size.height() - 1e-6))};
}

// The top-left corner that centres a picture of w x h on (x, y).
inline QPoint centredCorner(int x, int y, int w, int h) {
  return {x - w / 2, y - h / 2};
}

// Draws a pass with a painter, each sprite centred on its point. Explosions
// go to the owner of the window, which draws them and starts their sound.
class PainterDrawing final : public Drawing {
public:
  using ExplosionHandler = std::function<void(int x, int y)>;
  PainterDrawing(QPainter &painter, const ScenePictures &pictures, ExplosionHandler onExplosion);

  // Draws a picture with its centre on (x, y).
  static void drawCentred(QPainter &painter, const QPixmap &picture, int x, int y);

  void rocket(int x, int y) override;
  void bomb(int x, int y) override;
  void bomber(int x, int y) override;
  void explosion(int x, int y) override;

private:
  QPainter &painter_;
  const ScenePictures &pictures_;
  ExplosionHandler onExplosion_;
};
