#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

// The Edit menu's standard editing of the focused text field (line, text or
// plain-text edit): each item is enabled only when that field can do it, and
// acts on it. With no text field focused every item is disabled, so their
// shortcuts reach whatever has the keys.
class EditCommands : public QObject {
  Q_OBJECT
public:
  // The items are those of the Edit menu, found by their names.
  explicit EditCommands(QMenu &edit);

  // Enables the items for the field that has the focus now.
  void refresh();
  // The text field the items act on, or nullptr.
  QWidget *field() const { return field_; }

private:
  void focusMoved(QWidget *now);
  void watch(QWidget *field);
  void act(const QAction &item, void (*operation)(QWidget &));

  QAction *undo_ = nullptr;
  QAction *cut_ = nullptr;
  QAction *copy_ = nullptr;
  QAction *paste_ = nullptr;
  QAction *clear_ = nullptr;
  QAction *selectAll_ = nullptr;
  QPointer<QWidget> field_;
};
