#pragma once

#include "update/install/FolderOps.h"
#include "update/install/InstallError.h"

#include <QString>

// The record of a swap in progress, a file beside the tree root. It names the
// staging folder and the identities of the old and the new tree, so that an
// interrupted swap can be undone wherever the trees ended up.
//
// The process that works on the trees keeps the journal locked (flock); the
// kernel drops the lock when that process ends, however it ends. A locked
// journal is therefore an update at work, an unlocked one an interrupted one.
struct UpdateJournal {
  QString stagingName;
  FolderId oldTree;
  FolderId newTree;
};

// An open, locked journal file; the lock goes with the object.
class JournalLock {
public:
  JournalLock() = default;
  explicit JournalLock(int fd) : fd_(fd) {}
  JournalLock(JournalLock &&other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  JournalLock &operator=(JournalLock &&other) noexcept;
  JournalLock(const JournalLock &) = delete;
  JournalLock &operator=(const JournalLock &) = delete;
  ~JournalLock();

private:
  int fd_ = -1;
};

// Writes the journal of root, complete or not at all, and keeps it locked.
// UpdateInProgress when a journal is already there.
InstallResult createJournal(const QString &root, const UpdateJournal &journal, JournalLock &lock);

enum class JournalState { Absent, Busy, Present, Unreadable };

// Opens and locks the journal of root when no other process holds it.
JournalState openJournal(const QString &root, UpdateJournal &journal, JournalLock &lock);

// Removes the journal (the caller holds its lock); true when it is gone.
bool removeJournal(const QString &root);

// The journal's text, and its reading for the tree at root: false for
// anything but a complete journal whose staging folder is a sibling of root
// with the name mkdtemp gives it.
QByteArray formatJournal(const UpdateJournal &journal);
bool parseJournal(const QString &root, QByteArrayView text, UpdateJournal &journal);
