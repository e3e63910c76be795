#include "recents/SubMenu.h"

#include "recents/RecentFiles.h"

SubMenu::SubMenu(Kind kind, int tag, const QString &caption, RecentFiles &owner, QObject *parent)
    : QAction(caption, parent), kind_(kind), tag_(tag), owner_(owner) {
  setSeparator(kind == Kind::Separator);
  setMenuRole(QAction::NoRole);
  connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool SubMenu::Event_Action() {
  switch (kind_) {
  case Kind::Erase:
    owner_.eraseAfterAsking();
    return true;
  case Kind::Open:
    owner_.openRow(tag_ - 1);
    return true;
  case Kind::Remove:
    owner_.removeRow(tag_ - 1);
    return true;
  case Kind::File:
  case Kind::Separator:
    break;
  }
  return false;
}
