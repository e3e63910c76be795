#pragma once

#include <QLabel>

// A label that acts as a link: a click, or Return or Space while it has the
// keyboard focus, activates it. Tab reaches it, and a screen reader knows it
// as a link whose action opens it (see Accessibility).
class LinkLabel : public QLabel {
  Q_OBJECT
public:
  explicit LinkLabel(QWidget *parent = nullptr);

  // What a click does.
  void activate();

signals:
  void activated();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
};
