/*
 * Each trigger runs at most one of the list's hooks, chosen by the kind given at construction;
 * Open and Remove pass tag − 1, so the entry tagged 1 acts on row 0.
 */
#include "recents/SubMenu.h"

#include <utility>

SubMenu::SubMenu(Kind kind, int tag, const QString &caption, Hooks hooks, QObject *parent)
    : QAction(caption, parent), kind_(kind), tag_(tag), hooks_(std::move(hooks)) {
  setSeparator(kind == Kind::Separator);
  setMenuRole(QAction::NoRole);
  connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool SubMenu::Event_Action() {
  switch (kind_) {
  case Kind::Erase:
    if (hooks_.eraseAfterAsking)
      hooks_.eraseAfterAsking();
    return true;
  case Kind::Open:
    if (hooks_.openRow)
      hooks_.openRow(tag_ - 1);
    return true;
  case Kind::Remove:
    if (hooks_.removeRow)
      hooks_.removeRow(tag_ - 1);
    return true;
  case Kind::File:
  case Kind::Separator:
    break;
  }
  // File and Separator call nothing and report false; the other kinds report true even with an
  // empty hook.
  return false;
}
