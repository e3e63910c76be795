#include "platform/QtSystemLanguage.h"

#include <QLocale>
#include <QtGlobal>

QStringList QtSystemLanguage::preferredLanguages() const {
  // Qt reads the same variables in the same order, but only once per run;
  // reading them here keeps the answer true to the environment in force.
  QStringList list = qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  if (!list.isEmpty())
    return list;
  for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = qEnvironmentVariable(name);
    if (!value.isEmpty())
      return {value};
  }
  return QLocale::system().uiLanguages();
}
