/*
 * Merges three settings values: each field starts from the file's current value and takes this
 * program's only where it changed since base; the recent paths are combined separately.
 */
#include "settings/SettingsMerge.h"

#include "settings/SettingsFile.h"

namespace SettingsMerge {

namespace {
// One template serves every field type through a pointer to member: mine.Unit 2 and base.Unit 1
// give merged.Unit 2 whatever theirs holds.
template <typename T>
void take(T Settings::*field, const Settings &base, const Settings &mine, Settings &merged) {
  if (mine.*field != base.*field)
    merged.*field = mine.*field;
}

QStringList mergedPaths(const QStringList &base, const QStringList &mine,
                        const QStringList &theirs) {
  QStringList merged;
  for (const QString &path : mine)
    // Theirs removed what both had.
    if (!base.contains(path) || theirs.contains(path))
      if (!merged.contains(path))
        merged << path;
  for (const QString &path : theirs)
    // Mine removed what both had, or holds it already.
    if (!base.contains(path) && !merged.contains(path))
      merged << path;
  // 105 merged paths keep the last 100.
  if (merged.size() > SettingsFile::MaxRecents)
    merged = merged.mid(merged.size() - SettingsFile::MaxRecents);
  return merged;
}
} // namespace

Settings merge(const Settings &base, const Settings &mine, const Settings &theirs) {
  Settings merged = theirs;
  take(&Settings::Longueur, base, mine, merged);
  take(&Settings::Unit, base, mine, merged);
  take(&Settings::Orientation, base, mine, merged);
  take(&Settings::WindowTop, base, mine, merged);
  take(&Settings::WindowLeft, base, mine, merged);
  take(&Settings::RecentIndex, base, mine, merged);
  take(&Settings::CheckAtStart, base, mine, merged);
  take(&Settings::LeftBottomKey, base, mine, merged);
  take(&Settings::RightBottomKey, base, mine, merged);
  if (mine.Langage != base.Langage || mine.AutoLangage != base.AutoLangage) {
    merged.Langage = mine.Langage;
    merged.AutoLangage = mine.AutoLangage;
  }
  merged.RecentPaths = mergedPaths(base.RecentPaths, mine.RecentPaths, theirs.RecentPaths);
  return merged;
}

} // namespace SettingsMerge
