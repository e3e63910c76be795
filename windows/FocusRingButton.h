#pragma once

#include <QPushButton>

// A push button that shows the keyboard focus with a ring in the highlight
// colour, as the fields around it do. The default button of a dialog is
// already drawn with a highlight of its own: without the ring, having the
// focus and merely being the default look the same.
class FocusRingButton : public QPushButton {
  Q_OBJECT
public:
  using QPushButton::QPushButton;

protected:
  void paintEvent(QPaintEvent *event) override;
};
