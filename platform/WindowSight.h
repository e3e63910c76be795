#pragma once

#include <QObject>

class QWindow;

// Whether the window system says a mapped window cannot be seen at all,
// beyond what the toolkit tells by exposure: on X11 without a compositor a
// window entirely covered by others keeps its exposure, and only the
// server's visibility events say it is hidden.
class WindowSight : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // Starts following `window`; asking again (after the window was mapped
  // anew) does no harm.
  virtual void follow(QWindow &window) = 0;
  // True while the window system says every pixel of `window` is covered.
  virtual bool covered(const QWindow &window) const = 0;

signals:
  // The covered state of `window` changed.
  void changed(QWindow *window);
};
