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
    if (rows_[i].display.compare(text, Qt::CaseInsensitive) == 0) {
      index = i;
      return false;
    }
  }
  return true;
}

bool RecentList::add(const Row &row) {
  int index = -1;
  if (!FindRecent(row.display, index))
    return false;
  rows_.append(row);
  sort();
  return true;
}

void RecentList::removeAt(int index) {
  if (index >= 0 && index < size())
    rows_.removeAt(index);
}

QStringList RecentList::paths() const {
  QStringList out;
  out.reserve(rows_.size());
  for (const Row &row : rows_)
    out << row.path;
  return out;
}

void RecentList::sort() {
  // The collation of the locale in force for collating (LC_COLLATE on
  // Linux), letter case aside as in the lookup; texts it holds equal keep a
  // fixed order by their characters.
  QCollator collator(QLocale().collation());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(rows_.begin(), rows_.end(), [&collator](const Row &a, const Row &b) {
    const int c = collator.compare(a.display, b.display);
    return c != 0 ? c < 0 : a.display < b.display;
  });
}
