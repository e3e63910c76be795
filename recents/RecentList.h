#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FileRef;

// The rows of the recent-files list: a display text ("parent folder:file
// name") and the file's absolute path. Rows stay sorted by display text in
// the collation of the user's locale; no two rows have display texts that
// are equal when case is ignored.
class RecentList {
public:
  struct Row {
    QString display;
    QString path;
  };

  static QString displayText(const FileRef &f);

  // True when no row has this display text (case ignored): index is then
  // -1. False when one has: index is that row.
  bool FindRecent(const QString &text, int &index) const;

  // Adds the row unless its display text is there already; false then.
  bool add(const Row &row);
  void removeAt(int index);
  void clear() { rows_.clear(); }

  int size() const { return int(rows_.size()); }
  const Row &at(int index) const { return rows_.at(index); }
  QStringList paths() const;

private:
  void sort();

  QList<Row> rows_;
};
