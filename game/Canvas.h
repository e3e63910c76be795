#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// The playing field: shows its backdrop and lets the main window draw the
// scene over it. It never erases before painting. It takes the keyboard
// focus, so that a screen reader announces it, with its description of the
// game keys, when the player comes back to the game.
class Canvas : public QWidget {
  Q_OBJECT
public:
  struct Hooks {
    // Where the backdrop is read at each paint: the owner may prepare it then.
    std::function<const QImage &()> backdrop;
    // Draws the scene over the backdrop.
    std::function<void(QPainter &, const QRegion &)> paint;
  };

  Canvas(QWidget *parent, Hooks hooks);

  // The backdrop under the given region, then the scene over it.
  void paintScene(QPainter &painter, const QRegion &region);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Hooks hooks_;
};
