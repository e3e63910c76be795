#pragma once

#include <QMenuBar>

class QAction;

// The program's only menu bar. Every menu and item carries its name as object
// name; items are found by name at any depth.
class MainMenuBar : public QMenuBar {
  Q_OBJECT
public:
  explicit MainMenuBar(QWidget *parent = nullptr);

  // The item (or menu title) of that name, or nullptr.
  QAction *item(const QString &name) const;
};
