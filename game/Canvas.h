#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// The playing field: shows its backdrop and lets the main window draw the
// scene over it. It never erases before painting and takes no keyboard focus.
class Canvas : public QWidget {
public:
  using PaintHandler = std::function<void(QPainter &, const QRegion &)>;

  explicit Canvas(QWidget *parent);

  using BackdropSource = std::function<const QImage &()>;

  // Where the backdrop is read at each paint: the owner may prepare it then.
  void setBackdropSource(BackdropSource source) { backdrop_ = std::move(source); }
  void setPaintHandler(PaintHandler handler) { onPaint_ = std::move(handler); }

  // The backdrop under the given region, then the scene over it.
  void paintScene(QPainter &painter, const QRegion &region);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  BackdropSource backdrop_;
  PaintHandler onPaint_;
};
