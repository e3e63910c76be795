#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FileRef;

// The rows of the recent-files list: a display text ("parent folder:file
// name") and the file's absolute path. Rows stay sorted by display text in
// the collation of the user's locale; no two rows have display texts that
// are equal when case is ignored. A list given a capacity never holds more
// rows: the row added longest ago goes first (rows keep the order in which
// they were added, not their dates: a list read back from the preferences
// counts as added in the order it was read).
class RecentList {
public:
  // `capacity`: the most rows kept; -1 for no limit.
  explicit RecentList(int capacity = -1) : capacity_(capacity) {}

  struct Row {
    QString display;
    QString path;
  };

  static QString displayText(const FileRef &f);

  // True when no row has this display text (case ignored): index is then
  // -1. False when one has: index is that row.
  bool FindRecent(const QString &text, int &index) const;

  // Adds the row unless its display text is there already; false then, and
  // that row counts as added now. Beyond the capacity, the oldest row is
  // dropped.
  bool add(const Row &row);
  void removeAt(int index);
  void clear() { rows_.clear(); }

  int size() const { return int(rows_.size()); }
  const Row &at(int index) const { return rows_.at(index).row; }
  QStringList paths() const;

private:
  struct Entry {
    Row row;
    quint64 added = 0; // the order of addition
  };
  void sort();
  void dropOldestBeyondCapacity();

  QList<Entry> rows_;
  quint64 additions_ = 0;
  int capacity_;
};
