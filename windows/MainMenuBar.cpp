#include "windows/MainMenuBar.h"

#include <QAction>
#include <QMenu>

MainMenuBar::MainMenuBar(QWidget *parent) : QMenuBar(parent) {}

QAction *MainMenuBar::item(const QString &name) const {
  return findChild<QAction *>(name);
}
