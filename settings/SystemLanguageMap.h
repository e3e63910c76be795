#pragma once

#include <QString>
#include <QStringList>

// How the user's preferred system languages choose the interface language.
namespace SystemLanguageMap {

// The language index of one locale name ("de_AT.UTF-8", "fr-CA", "en"):
// 0 English, 1 French, 2 German, -1 for any other language and for the
// "C" and "POSIX" locales.
int languageOfLocale(const QString &localeName);

// The automatic-language text for a list of preferred languages, most
// preferred first: "0", "1" or "2" for the first English, French or German
// entry of the list, the empty text when the list has none of them.
QString autoLangageText(const QStringList &preferredLanguages);

// The same choice as a language index: English when the list has none.
inline int autoLangage(const QStringList &preferredLanguages) {
  // The empty text reads as 0: English.
  return autoLangageText(preferredLanguages).toInt();
}

} // namespace SystemLanguageMap
