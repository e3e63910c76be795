#pragma once

#include <QAction>

#include <functional>

// An entry of the recent-files submenu. It knows what it does from its kind,
// never from its caption, so it keeps working whatever the language; the tag
// is the row it acts on, counted from 1. What the entry does is left to the
// list that built it, through the hooks.
class SubMenu : public QAction {
  Q_OBJECT
public:
  enum class Kind {
    File,      // a file's own entry, holding Open and Remove
    Open,      // announce the file
    Remove,    // take the row out of the list
    Separator, // tag N + 1
    Erase,     // empty the list, after asking; tag N + 2
  };

  struct Hooks {
    // Rows counted from 0.
    std::function<void(int)> openRow;
    std::function<void(int)> removeRow;
    std::function<void()> eraseAfterAsking;
  };

  SubMenu(Kind kind, int tag, const QString &caption, Hooks hooks, QObject *parent);

  Kind kind() const { return kind_; }
  int tag() const { return tag_; }

  // True when the entry did something of its own.
  bool Event_Action();

private:
  Kind kind_;
  int tag_;
  Hooks hooks_;
};
