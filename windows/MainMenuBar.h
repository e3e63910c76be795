#pragma once

#include <QKeySequence>
#include <QMenuBar>

class QAction;
class QMenu;
class TextModule;

// The program's only menu bar: File, Edit, Tools and Help. Every menu title
// and item carries its name as object name (a menu's name is that of its
// title action, so hiding the title hides the whole menu); items are found by
// name at any depth.
class MainMenuBar : public QMenuBar {
  Q_OBJECT
public:
  // The bar speaks the language of `texts` and follows it.
  explicit MainMenuBar(const TextModule &texts, QWidget *parent = nullptr);

  // The item (or menu title) of that name, or nullptr.
  QAction *item(const QString &name) const;
  // The menu behind a menu title or a submenu item, or nullptr.
  QMenu *menu(const QString &name) const;

  // The captions of the language in force; the About item's is composed
  // from its entries and the program name.
  void applyTexts();
  // Gives every title and item its keyboard letter now, as opening each
  // menu does.
  void applyMnemonics();

private:
  const TextModule &texts_;
  void Untitled0(); // File
  void Untitled1(); // Edit
  void Untitled2(); // Tools
  void Untitled3(); // Help

  QMenu *addMenuTitle(const QString &name, const QString &caption);
  QAction *addItem(const QString &menuName, const QString &name, const QString &caption,
                   const QKeySequence &shortcut = {});
  void addSeparator(const QString &menuName, const QString &name);
  QMenu *addSubmenu(const QString &menuName, const QString &name, const QString &caption);
};
