/*
 * Keeps the list of recently used documents and a generated submenu for it in the File menu. Every
 * change to the list goes through listChanged(), which hands the paths to the keepList hook and
 * rebuilds the submenu. write() then stores the preferences through its own hook. Submenu entries
 * only report a row, which openRow(), removeRow() and eraseAfterAsking() act on.
 */
#include "recents/RecentFiles.h"

#include "platform/FileDialog.h"
#include "platform/FileRef.h"
#include "platform/MsgBox.h"
#include "recents/MyBinFiles.h"
#include "recents/SubMenu.h"
#include "texts/TextModule.h"
#include "texts/TextTable.h"
#include "windows/MainMenuBar.h"

#include <QAction>

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <array>

#include <utility>

Q_LOGGING_CATEGORY(lcRecents, "skirmora.recents", QtWarningMsg)

namespace {
// Object names used to find the File menu and a fixed placeholder action in it. The generated item
// carries the same name, so placeholder() leaves it out.
constexpr char FileMenuName[] = "FichierMenu";
constexpr char MenuRecentName[] = "MenuRecent";
// The announcement reads the same in every language.
constexpr char16_t Opening[] = u"Ouverture de ";
constexpr char16_t NoParent[] = u"parent is nil!";

// A file name is shown as it is: an "&" in it must not become a mnemonic.
QString menuCaption(const QString &text) {
  return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

RecentFiles::RecentFiles(MsgBox &msgBox, FileDialog &fileDialog, const TextModule &texts,
                         int capacity, Hooks hooks, QObject *parent)
    : QObject(parent), msgBox_(msgBox), fileDialog_(fileDialog), texts_(texts),
      hooks_(std::move(hooks)), list_(capacity) {
  // Each change of language reaches SetRecentsTexts().
  connect(&texts_, &TextModule::changed, this, &RecentFiles::SetRecentsTexts);
}

QAction *RecentFiles::MenuRecentItem() const {
  return built_ ? built_->menuAction() : nullptr;
}

QMenu *RecentFiles::fileMenu() const {
  MainMenuBar *bar = hooks_.menuBar ? hooks_.menuBar() : nullptr;
  // Null when there is no menuBar hook, no bar, or no menu of that name; callers then leave the
  // menus alone.
  return bar ? bar->menu(QLatin1String(FileMenuName)) : nullptr;
}

QAction *RecentFiles::placeholder() const {
  const QMenu *file = fileMenu();
  if (!file)
    return nullptr;
  for (QAction *a : file->actions())
    if (a->objectName() == QLatin1String(MenuRecentName) && a != MenuRecentItem())
      return a;
  return nullptr;
}

void RecentFiles::AddRecent(const FileRef &f) {
  list_.add({RecentList::displayText(f), f.absolutePath()});
  listChanged();
}

void RecentFiles::RemoveRecent(const FileRef &f) {
  int index = -1;
  if (list_.FindRecent(RecentList::displayText(f), index))
    return;
  list_.removeAt(index);
  listChanged(true);
}

void RecentFiles::PrepareMenuRecent(int position) {
  // With an empty list, the placeholder is hidden and no submenu is made, so built_ stays null.
  if (NbrRecents() < 1) {
    if (QAction *p = placeholder())
      p->setVisible(false);
    return;
  }
  QMenu *file = fileMenu();
  if (!file)
    return;
  // One generated item at a time, whoever asks.
  removeBuiltItem();
  auto *menu = new QMenu(texts_[Txt::OpenRecent], file);
  menu->menuAction()->setObjectName(QLatin1String(MenuRecentName));
  // value() gives null past the end, so insertAction() appends. Otherwise the item goes before the
  // action at that position.
  file->insertAction(file->actions().value(position, nullptr), menu->menuAction());
  built_ = menu;
}

void RecentFiles::removeBuiltItem() {
  if (!built_)
    return;
  if (QMenu *file = fileMenu())
    file->removeAction(built_->menuAction());
  // The entry being chosen may belong to this menu: it goes once the choice
  // is over.
  built_->deleteLater();
  built_ = nullptr;
}

void RecentFiles::BuildRecentsMenu() {
  removeBuiltItem();
  // The captions are recorded even for an empty list, so that SetRecentsTexts() compares against
  // the language in force at this build.
  builtCaptions_ = captions();
  const int n = NbrRecents();
  if (n < 1)
    return;
  PrepareMenuRecent(RecentsPosition);
  // Null here only when the File menu could not be found.
  if (!built_) {
    msgBox_.plain(QString::fromUtf16(NoParent));
    return;
  }
  // The entries only report which row was chosen; what that does stays here.
  const SubMenu::Hooks hooks{
      [this](int row) { openRow(row); },
      [this](int row) { removeRow(row); },
      [this] { eraseAfterAsking(); },
  };
  // Each file row gets its own submenu holding Open and Remove. The separator and Erase entries
  // follow, numbered n + 1 and n + 2.
  for (int i = 1; i <= n; ++i) {
    auto *row =
        new SubMenu(SubMenu::Kind::File, i, menuCaption(list_.at(i - 1).display), hooks, built_);
    auto *choices = new QMenu(built_);
    choices->addAction(new SubMenu(SubMenu::Kind::Open, i, texts_[Txt::Open], hooks, choices));
    choices->addAction(
        new SubMenu(SubMenu::Kind::Remove, i, texts_[Txt::RemoveFromList], hooks, choices));
    row->setMenu(choices);
    built_->addAction(row);
  }
  built_->addAction(new SubMenu(SubMenu::Kind::Separator, n + 1, QString(), hooks, built_));
  built_->addAction(
      new SubMenu(SubMenu::Kind::Erase, n + 2, texts_[Txt::EraseRecents], hooks, built_));
}

RecentFiles::Captions RecentFiles::captions() const {
  return {texts_[Txt::Open], texts_[Txt::RemoveFromList], texts_[Txt::EraseRecents]};
}

void RecentFiles::SetRecentsTexts() {
  // Nothing is relabelled until the text table accepts the current language.
  if (!TextTable::hasLanguagePass(texts_.Langage()))
    return;
  if (QAction *p = placeholder())
    p->setText(texts_[Txt::RecentsList]);
  // A built entry keeps the captions of its build: it is built again when
  // its captions change, and only then.
  if ((built_ || NbrRecents() > 0) && captions() != builtCaptions_)
    BuildRecentsMenu();
}

void RecentFiles::ReadThisFile(const FileRef &f) {
  if (hooks_.fileExists(f)) {
    announce(f);
    return;
  }
  // A file that no longer exists is dropped from the list, the change is stored, and the file is
  // reported by its display name.
  RemoveRecent(f);
  write();
  msgBox_.plain(texts_[Txt::FileNotFound] + QStringLiteral(" (") + f.displayName() +
                QStringLiteral(")."));
}

void RecentFiles::announce(const FileRef &f) {
  msgBox_.plain(QString::fromUtf16(Opening) + f.name());
}

void RecentFiles::listChanged(bool indexReset) {
  if (hooks_.keepList)
    hooks_.keepList(list_.paths(), indexReset);
  BuildRecentsMenu();
}

bool RecentFiles::write() {
  // False when no writePreferences hook is set.
  return hooks_.writePreferences && hooks_.writePreferences();
}

bool RecentFiles::isDocument(const FileRef &f) const {
  // The name, not the content, decides: an existing file ending in ".BEF" counts.
  return f.isValid() && MyBinFiles::hasDocumentName(f.name()) && hooks_.fileExists(f);
}

void RecentFiles::MenuOpen() {
  const QString path = fileDialog_.openFile(texts_[Txt::Open], MyBinFiles::dialogFilter());
  if (path.isEmpty())
    return;
  // The dialog shows documents only, but a name typed into it may be
  // anything.
  const FileRef f(QFileInfo(path).absoluteFilePath());
  if (!isDocument(f)) {
    qCWarning(lcRecents) << "not a document, left aside:" << path;
    return;
  }
  AddRecent(f);
  write();
}

void RecentFiles::restore(const QStringList &storedPaths) {
  list_.clear();
  PrepareMenuRecent(RecentsPosition);
  // An empty stored list counts as missing, so the index is reset. Example: for ["/a.bef",
  // "b.bef"] with /a.bef present, the list keeps one entry, and missing is true because "b.bef" is
  // relative.
  bool missing = storedPaths.isEmpty();
  for (const QString &path : storedPaths) {
    const FileRef f(path);
    if (!QFileInfo(path).isAbsolute() || !hooks_.fileExists(f)) {
      missing = true;
      continue;
    }
    // One build for the whole list, below, rather than one per path.
    list_.add({RecentList::displayText(f), f.absolutePath()});
  }
  listChanged(missing);
}

void RecentFiles::openDocuments(const QStringList &paths) {
  QList<FileRef> opened;
  for (const QString &path : paths) {
    const FileRef f(QFileInfo(path).absoluteFilePath());
    if (!isDocument(f)) {
      qCWarning(lcRecents) << "not a document, left aside:" << path;
      continue;
    }
    list_.add({RecentList::displayText(f), f.absolutePath()});
    opened << f;
  }
  // With no acceptable path, nothing is rebuilt, stored or announced.
  if (opened.isEmpty())
    return;
  listChanged();
  // Stored before the announcements wait for the player.
  write();
  for (const FileRef &f : std::as_const(opened))
    announce(f);
}

void RecentFiles::remember(const QStringList &paths) {
  bool added = false;
  for (const QString &path : paths) {
    const FileRef f(QFileInfo(path).absoluteFilePath());
    if (isDocument(f))
      added = list_.add({RecentList::displayText(f), f.absolutePath()}) || added;
  }
  // Only when at least one add() reported a change are the menu rebuilt and the preferences
  // stored.
  if (!added)
    return;
  listChanged();
  write();
}

void RecentFiles::openRow(int row) {
  // The row is a 0-based index into the list; out-of-range rows are ignored.
  if (row < 0 || row >= NbrRecents())
    return;
  const FileRef f(list_.at(row).path);
  if (f.isValid())
    ReadThisFile(f);
}

void RecentFiles::removeRow(int row) {
  if (row < 0 || row >= NbrRecents())
    return;
  list_.removeAt(row);
  listChanged();
  write();
}

void RecentFiles::eraseAfterAsking() {
  // Any answer but Yes leaves the list as it is.
  if (msgBox_.styled(texts_[Txt::ConfirmErase], MsgStyle::ExclamationYesNo,
                     texts_[Txt::EraseRecents]) != MsgAnswer::Yes)
    return;
  list_.clear();
  listChanged();
  write();
}
