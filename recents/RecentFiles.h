#pragma once

#include "recents/RecentList.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>

class FileDialog;
class FileRef;
class MainMenuBar;
class MsgBox;
class QAction;
class QMenu;
class TextModule;

// The documents the player opened: the list, its "Open a recent file"
// submenu in the File menu, the Open command and the announcement of a
// document. It reaches the rest of the program only through the hooks.
class RecentFiles : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // The menu bar whose File menu holds the submenu; may give nullptr.
    std::function<MainMenuBar *()> menuBar;
    // The list changed: the preferences keep it. Its index, kept with it,
    // goes back to -1 when a document left the list.
    std::function<void(const QStringList &paths, bool indexReset)> keepList;
    // Stores the list with every other setting; false after a reported
    // failure.
    std::function<bool()> writePreferences;
    // Whether the reference names a document file that is there now.
    std::function<bool(const FileRef &)> fileExists;
  };

  // Index in the File menu at which the submenu is inserted: after Open and
  // the hidden placeholder, before the page-setup item.
  static constexpr int RecentsPosition = 2;

  // The captions follow the language of `texts`. `capacity`: the most rows
  // the list keeps; beyond it the one added longest ago goes.
  RecentFiles(MsgBox &msgBox, FileDialog &fileDialog, const TextModule &texts, int capacity,
              Hooks hooks, QObject *parent = nullptr);

  int NbrRecents() const { return list_.size(); }
  // The submenu item of the last build, or nullptr.
  QAction *MenuRecentItem() const;
  const RecentList &rows() const { return list_; }
  QStringList paths() const { return list_.paths(); }

  void AddRecent(const FileRef &f);
  bool FindRecent(const QString &text, int &index) const { return list_.FindRecent(text, index); }
  void RemoveRecent(const FileRef &f);
  void PrepareMenuRecent(int position);
  void BuildRecentsMenu();
  // The feature's texts for the language in force; the submenu is built
  // again so that its entries read in that language.
  void SetRecentsTexts();
  // Announces a document of the list, or drops it when it has vanished.
  void ReadThisFile(const FileRef &f);

  // The File menu's Open command: a document picked in the open dialog joins
  // the list; a cancelled dialog changes nothing.
  void MenuOpen();
  // The list as stored: each path whose file is still there, in the stored
  // order of the file; the index becomes -1 when one was missing or there
  // was none.
  void restore(const QStringList &storedPaths);
  // Documents handed to the program from outside (the file manager): each
  // one joins the list and is announced; anything else is left aside.
  void openDocuments(const QStringList &paths);
  // The documents join the list and it is stored, with nothing said: they
  // are opened later.
  void remember(const QStringList &paths);

  // What the entries of the submenu do.
  void openRow(int row);
  void removeRow(int row);
  void eraseAfterAsking();

private:
  // The entries' captions: open, remove from the list, erase the list.
  using Captions = std::array<QString, 3>;
  Captions captions() const;
  QMenu *fileMenu() const;
  QAction *placeholder() const;
  void removeBuiltItem();
  bool isDocument(const FileRef &f) const;
  void announce(const FileRef &f);
  // Hands the list to the preferences and shows it in the submenu.
  void listChanged(bool indexReset = false);
  bool write();

  MsgBox &msgBox_;
  FileDialog &fileDialog_;
  const TextModule &texts_;
  Hooks hooks_;
  RecentList list_;
  QPointer<QMenu> built_;
  // The captions the built entry was made with.
  Captions builtCaptions_;
};
