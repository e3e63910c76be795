#include "windows/MainMenuBar.h"
#include "windows/Accessibility.h"

#include "texts/TextModule.h"
#include "texts/TextTable.h"
#include "windows/EditCommands.h"
#include "windows/Mnemonics.h"

#include <QAction>
#include <QMenu>

MainMenuBar::MainMenuBar(const TextModule &texts, QWidget *parent)
    : QMenuBar(parent), texts_(texts) {
  Accessibility::install();
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  // The Edit items serve the focused text field.
  new EditCommands(*menu(QStringLiteral("EditMenu")));
  connect(&texts_, &TextModule::changed, this, &MainMenuBar::applyTexts);
  if (texts_.passed())
    applyTexts();
}

QAction *MainMenuBar::item(const QString &name) const {
  return findChild<QAction *>(name);
}

QMenu *MainMenuBar::menu(const QString &name) const {
  const QAction *a = item(name);
  return a ? a->menu() : nullptr;
}

// The captions given here are placeholders: the interface texts replace them
// before the menus can be opened. FileQuit and MenuHome keep theirs.

void MainMenuBar::Untitled0() {
  addMenuTitle(QStringLiteral("FichierMenu"), QStringLiteral("&Fichier"));
  addItem(QStringLiteral("FichierMenu"), QStringLiteral("MenuOpen"), QStringLiteral("Open"),
          QKeySequence(Qt::CTRL | Qt::Key_O));
  addSubmenu(QStringLiteral("FichierMenu"), QStringLiteral("MenuRecent"),
             QStringLiteral("Sans_titre"));
  addItem(QStringLiteral("FichierMenu"), QStringLiteral("FilePrtOptions"),
          QStringLiteral("Mise en page..."));
  QAction *quit = addItem(QStringLiteral("FichierMenu"), QStringLiteral("FileQuit"),
                          QStringLiteral("Quitter"), QKeySequence(Qt::CTRL | Qt::Key_Q));
  quit->setMenuRole(QAction::QuitRole);
}

void MainMenuBar::Untitled1() {
  const QString edit = QStringLiteral("EditMenu");
  addMenuTitle(edit, QStringLiteral("Édition"));
  addItem(edit, QStringLiteral("EditUndo"), QStringLiteral("Annuler"),
          QKeySequence(Qt::CTRL | Qt::Key_Z));
  addSeparator(edit, QStringLiteral("UntitledMenu1"));
  addItem(edit, QStringLiteral("EditCut"), QStringLiteral("Couper"),
          QKeySequence(Qt::CTRL | Qt::Key_X));
  addItem(edit, QStringLiteral("EditCopy"), QStringLiteral("&Copier"),
          QKeySequence(Qt::CTRL | Qt::Key_C));
  addItem(edit, QStringLiteral("EditPaste"), QStringLiteral("Coller"),
          QKeySequence(Qt::CTRL | Qt::Key_V));
  addItem(edit, QStringLiteral("EditEffacer"), QStringLiteral("Effacer"));
  addSeparator(edit, QStringLiteral("UntitledMenu0"));
  addItem(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Tout Sélectionner"),
          QKeySequence(Qt::CTRL | Qt::Key_A));
}

void MainMenuBar::Untitled2() {
  addMenuTitle(QStringLiteral("MenuTools"), QStringLiteral("Tools"));
  addItem(QStringLiteral("MenuTools"), QStringLiteral("MenuShowHideTools"),
          QStringLiteral("Show tools"));
}

void MainMenuBar::Untitled3() {
  const QString help = QStringLiteral("AideMenu");
  addMenuTitle(help, QStringLiteral("Aide"));
  addItem(help, QStringLiteral("AideHelp"), QStringLiteral("Aide..."), QKeySequence(Qt::Key_F1));
  addItem(help, QStringLiteral("MenuHome"), QStringLiteral("Harrowend House"));
  addItem(help, QStringLiteral("AidePreferences"), QStringLiteral("Préférences..."),
          QKeySequence(Qt::CTRL | Qt::Key_Comma))
      ->setMenuRole(QAction::PreferencesRole);
  addSeparator(help, QStringLiteral("UntitledSeparator0"));
  addItem(help, QStringLiteral("AideApropos"), QStringLiteral("À propos..."),
          QKeySequence(Qt::CTRL | Qt::Key_Colon))
      ->setMenuRole(QAction::AboutRole);
  addItem(help, QStringLiteral("MenuCheckUpdate"), QStringLiteral("Check Update"),
          QKeySequence(Qt::CTRL | Qt::Key_Semicolon))
      ->setMenuRole(QAction::ApplicationSpecificRole);
}

QMenu *MainMenuBar::addMenuTitle(const QString &name, const QString &caption) {
  auto *m = new QMenu(caption, this);
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  addMenu(m);
  // Items added or re-captioned by other parts of the program (the recent
  // files, the update item) get their letters when the menu opens.
  connect(m, &QMenu::aboutToShow, m, [m] { Mnemonics::assign(*m); });
  return m;
}

QAction *MainMenuBar::addItem(const QString &menuName, const QString &name, const QString &caption,
                              const QKeySequence &shortcut) {
  QMenu *m = menu(menuName);
  Q_ASSERT(m);
  auto *a = new QAction(caption, m);
  a->setObjectName(name);
  a->setShortcut(shortcut);
  // No menu role guessed from the caption: only the items meant for an
  // application menu ask for one.
  a->setMenuRole(QAction::NoRole);
  m->addAction(a);
  return a;
}

void MainMenuBar::addSeparator(const QString &menuName, const QString &name) {
  QMenu *m = menu(menuName);
  Q_ASSERT(m);
  // A caption would be drawn beside the line by some styles: a separator
  // is known by isSeparator(), not by its text.
  m->addSeparator()->setObjectName(name);
}

QMenu *MainMenuBar::addSubmenu(const QString &menuName, const QString &name,
                               const QString &caption) {
  QMenu *parent = menu(menuName);
  Q_ASSERT(parent);
  auto *sub = new QMenu(caption, parent);
  sub->setObjectName(name);
  sub->menuAction()->setObjectName(name);
  parent->addMenu(sub);
  return sub;
}

void MainMenuBar::applyMnemonics() {
  Mnemonics::assign(*this);
}

void MainMenuBar::applyTexts() {
  const TextModule &texts = texts_;
  const int langage = texts.Langage();
  if (!TextTable::hasLanguagePass(langage))
    return;
  for (const TextTable::CaptionRow &row : TextTable::menuCaptions()) {
    // An item this bar does not have (the page-setup item on a build without
    // printing) is simply skipped.
    if (QAction *action = item(QString::fromLatin1(row.name)))
      action->setText(QString::fromUtf16(row.text[langage]));
  }
  if (QAction *about = item(QString::fromLatin1(TextTable::AboutItemName)))
    about->setText(texts[Txt::About] + texts[Txt::ProgName] + QStringLiteral("..."));
  if (QAction *check = item(QStringLiteral("MenuCheckUpdate")))
    check->setText(texts[UpdateTxt::MenuCheckUpdate]);
}
