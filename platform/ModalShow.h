#pragma once

class QDialog;

// Shows a window modally: returns once the window has been hidden. The game
// clocks keep running behind it, in the nested event loop.
class ModalShow {
public:
  virtual ~ModalShow() = default;
  virtual void showModal(QDialog &window) = 0;
};
