#include "recents/RecentList.h"

#include "platform/FileRef.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

QString RecentList::displayText(const FileRef &f) {
  return f.parent().name() + QLatin1Char(':') + f.name();
}

bool RecentList::FindRecent(const QString &text, int &index) const {
  index = -1;
  for (int i = 0; i < size(); ++i) {
    if (rows_[i].row.display.compare(text, Qt::CaseInsensitive) == 0) {
      index = i;
      return false;
    }
  }
  return true;
}

bool RecentList::add(const Row &row) {
  int index = -1;
  // Opened again, the row is as recent as a new one.
  if (!FindRecent(row.display, index)) {
    rows_[index].added = ++additions_;
    return false;
  }
  rows_.append({row, ++additions_});
  dropOldestBeyondCapacity();
  sort();
  return true;
}

void RecentList::dropOldestBeyondCapacity() {
  if (capacity_ < 0)
    return;
  while (size() > capacity_)
    rows_.erase(std::min_element(rows_.begin(), rows_.end(),
                                 [](const Entry &a, const Entry &b) { return a.added < b.added; }));
}

void RecentList::removeAt(int index) {
  if (index >= 0 && index < size())
    rows_.removeAt(index);
}

QStringList RecentList::paths() const {
  QStringList out;
  out.reserve(rows_.size());
  for (const Entry &entry : rows_)
    out << entry.row.path;
  return out;
}

void RecentList::sort() {
  // The collation of the locale in force for collating (LC_COLLATE on
  // Linux), letter case aside as in the lookup; texts it holds equal keep a
  // fixed order by their characters.
  QCollator collator(QLocale().collation());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(rows_.begin(), rows_.end(), [&collator](const Entry &x, const Entry &y) {
    const Row &a = x.row;
    const Row &b = y.row;
    const int c = collator.compare(a.display, b.display);
    return c != 0 ? c < 0 : a.display < b.display;
  });
}
