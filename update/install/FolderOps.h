#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A folder's identity; it follows the folder through renames, which is how an
// interrupted swap finds out where the old and the new tree ended up.
struct FolderId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  friend bool operator==(const FolderId &, const FolderId &) = default;
};

// The identity of the folder at path itself (a link is not followed).
std::optional<FolderId> folderIdOf(const QString &path);

// Whether anything, even a dangling link, is at path.
bool pathExists(const QString &path);

// Removes a folder and everything in it, without following links. True when
// nothing is left at path.
bool removeTree(const QString &path);

// Swaps what two paths name in one step, so that neither is ever missing.
// Returns 0 or the errno of the failure; EINVAL means the filesystem cannot
// exchange.
int exchangePaths(const QString &a, const QString &b);

// Renames without replacing anything; 0 or errno.
int renamePath(const QString &from, const QString &to);

// Flushes a folder's entries (after a rename in it) or a whole filesystem's
// data (before a tree is swapped in).
void syncFolder(const QString &path);
void syncFilesystemOf(const QString &path);
