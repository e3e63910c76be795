/*
 * Keeps the Edit menu's six items in step with one remembered text field and runs them on it. The
 * items are found by object name, and each trigger goes through act(). Focus changes choose the
 * field, ignoring menus, and watch() subscribes to its selection and text signals. Those signals,
 * the menu opening and clipboard changes all call refresh(), which enables each item from
 * abilitiesOf(). field_ is a QPointer, so a destroyed field reads as null and every item is
 * disabled.
 */
#include "windows/EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// What a field can do now.
struct Abilities {
  bool undo = false;
  bool cut = false;
  bool copy = false;
  bool paste = false;
  bool clear = false;
  bool selectAll = false;
};

// A clipboard with no data, or with only an empty text, offers nothing to paste.
bool clipboardHasText() {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText() && !data->text().isEmpty();
}

Abilities abilitiesOf(const QLineEdit &f) {
  const bool writable = !f.isReadOnly();
  // A hidden text (a password) is neither copied nor cut.
  const bool shown = f.echoMode() == QLineEdit::Normal;
  const bool selection = f.hasSelectedText();
  // The order follows Abilities: undo, cut, copy, paste, clear, selectAll. Copy works on a
  // read-only field, and select-all needs only some text.
  return {writable && f.isUndoAvailable(), writable && shown && selection, shown && selection,
          writable && clipboardHasText(),  writable && selection,          !f.text().isEmpty()};
}

// QTextEdit and QPlainTextEdit offer the same editing.
template <class Edit> Abilities abilitiesOfText(const Edit &f) {
  const bool writable = !f.isReadOnly();
  const bool selection = f.textCursor().hasSelection();
  // canPaste() itself checks the clipboard, so clipboardHasText() is not needed here.
  return {writable && f.document()->isUndoAvailable(),
          writable && selection,
          selection,
          writable && f.canPaste(),
          writable && selection,
          !f.document()->isEmpty()};
}

// A null pointer or any other kind of widget gives all abilities false.
Abilities abilitiesOf(const QWidget *w) {
  if (const auto *line = qobject_cast<const QLineEdit *>(w))
    return abilitiesOf(*line);
  if (const auto *text = qobject_cast<const QTextEdit *>(w))
    return abilitiesOfText(*text);
  if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
    return abilitiesOfText(*plain);
  return {};
}

bool isTextField(const QWidget *w) {
  return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
         qobject_cast<const QPlainTextEdit *>(w);
}

// One editing operation, whatever the kind of field.
template <class Line, class Text> void apply(QWidget &w, Line onLine, Text onText) {
  // QTextEdit and QPlainTextEdit share no editing base, so each is cast for separately while one
  // generic lambda serves both.
  if (auto *line = qobject_cast<QLineEdit *>(&w))
    onLine(*line);
  else if (auto *text = qobject_cast<QTextEdit *>(&w))
    onText(*text);
  else if (auto *plain = qobject_cast<QPlainTextEdit *>(&w))
    onText(*plain);
}

void undo(QWidget &w) {
  apply(
      w, [](QLineEdit &f) { f.undo(); }, [](auto &f) { f.undo(); });
}
void cut(QWidget &w) {
  apply(
      w, [](QLineEdit &f) { f.cut(); }, [](auto &f) { f.cut(); });
}
void copy(QWidget &w) {
  apply(
      w, [](QLineEdit &f) { f.copy(); }, [](auto &f) { f.copy(); });
}
void paste(QWidget &w) {
  apply(
      w, [](QLineEdit &f) { f.paste(); }, [](auto &f) { f.paste(); });
}
// QLineEdit::del() removes the selection. The text edits remove only the selection, which the
// enabled item guarantees.
void clear(QWidget &w) {
  apply(
      w, [](QLineEdit &f) { f.del(); },
      [](auto &f) {
        // The removal edits the document through this copy of the cursor; setting it back leaves
        // the widget with the collapsed cursor.
        QTextCursor c = f.textCursor();
        c.removeSelectedText();
        f.setTextCursor(c);
      });
}
void selectAll(QWidget &w) {
  apply(
      w, [](QLineEdit &f) { f.selectAll(); }, [](auto &f) { f.selectAll(); });
}

} // namespace

EditCommands::EditCommands(QMenu &edit) : QObject(&edit) {
  // When several actions share the name, the last match is used. The operation is captured so that
  // the trigger runs through act().
  const auto bind = [this, &edit](const char *name, void (*operation)(QWidget &)) {
    QAction *a = nullptr;
    for (QAction *candidate : edit.actions())
      if (candidate->objectName() == QLatin1String(name))
        a = candidate;
    Q_ASSERT(a);
    connect(a, &QAction::triggered, this, [this, a, operation] { act(*a, operation); });
    return a;
  };
  undo_ = bind("EditUndo", &undo);
  cut_ = bind("EditCut", &cut);
  copy_ = bind("EditCopy", &copy);
  paste_ = bind("EditPaste", &paste);
  clear_ = bind("EditEffacer", &clear);
  selectAll_ = bind("EditSelectAll", &selectAll);

  connect(&edit, &QMenu::aboutToShow, this, &EditCommands::refresh);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget *, QWidget *now) { focusMoved(now); });
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditCommands::refresh);

  // Sets the initial state for whatever already has the focus when the bar is built.
  focusMoved(QApplication::focusWidget());
}

void EditCommands::focusMoved(QWidget *now) {
  // The menus take the keys on their way to a command, and a window that
  // loses the activation gives its focus back when it regains it: the field
  // stays the one the items act on.
  if (now && !qobject_cast<QMenu *>(now) && !qobject_cast<QMenuBar *>(now))
    watch(isTextField(now) ? now : nullptr);
  refresh();
}

void EditCommands::watch(QWidget *field) {
  // Returning here stops a refocused field from being connected twice, which would refresh twice
  // per signal.
  if (field_ == field)
    return;
  // Drops every connection from the old field to this object before the new one is watched.
  if (field_)
    disconnect(field_, nullptr, this, nullptr);
  field_ = field;
  if (auto *line = qobject_cast<QLineEdit *>(field)) {
    connect(line, &QLineEdit::selectionChanged, this, &EditCommands::refresh);
    connect(line, &QLineEdit::textChanged, this, &EditCommands::refresh);
  } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
    connect(text, &QTextEdit::selectionChanged, this, &EditCommands::refresh);
    connect(text, &QTextEdit::textChanged, this, &EditCommands::refresh);
  } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
    connect(plain, &QPlainTextEdit::selectionChanged, this, &EditCommands::refresh);
    connect(plain, &QPlainTextEdit::textChanged, this, &EditCommands::refresh);
  }
}

void EditCommands::refresh() {
  const Abilities can = abilitiesOf(field_.data());
  undo_->setEnabled(can.undo);
  cut_->setEnabled(can.cut);
  copy_->setEnabled(can.copy);
  paste_->setEnabled(can.paste);
  clear_->setEnabled(can.clear);
  selectAll_->setEnabled(can.selectAll);
}

void EditCommands::act(const QAction &item, void (*operation)(QWidget &)) {
  // The field may have changed since the menu was drawn (made read-only,
  // emptied): only what it can do now is done.
  refresh();
  // Checks the state refresh() has just set, not the state drawn when the menu opened.
  if (field_ && item.isEnabled())
    operation(*field_);
  // After a cut, the selection is gone: cut, copy and clear turn off while paste turns on.
  refresh();
}
