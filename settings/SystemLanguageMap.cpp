#include "settings/SystemLanguageMap.h"

#include "settings/Language.h"

namespace SystemLanguageMap {

int languageOfLocale(const QString &localeName) {
  // The language code is what stands before the territory, codeset or
  // modifier: "de" in "de_AT.UTF-8@euro" and in "de-Latn-AT".
  qsizetype end = 0;
  while (end < localeName.size() && localeName.at(end).isLetter())
    ++end;
  const QString code = localeName.left(end).toLower();
  if (code == QLatin1String("en"))
    return Language::English;
  if (code == QLatin1String("fr"))
    return Language::French;
  if (code == QLatin1String("de"))
    return Language::German;
  return -1;
}

QString autoLangageText(const QStringList &preferredLanguages) {
  // Like a localised application bundle, take the most preferred language
  // that the program has; with none of them the text is empty.
  for (const QString &name : preferredLanguages) {
    const int index = languageOfLocale(name);
    if (index >= 0)
      return QString::number(index);
  }
  return QString();
}

} // namespace SystemLanguageMap
