/*
 * Validates dotted versions and reads them as integer lists, compares two lists with trailing
 * zeros ignored, and picks the newest feed item for a system above the running version.
 * chooseUpdate reads items with versionFields, so a malformed item version still competes with its
 * bad fields counted as 0.
 */
#include "update/engine/VersionOrder.h"

#include "update/engine/VersionFields.h"

#include <QVersionNumber>

bool isVersionString(QStringView text) {
  const QList<VersionField> fields = parseVersionFields(text);
  if (fields.size() > MaxVersionFields)
    return false;
  for (const VersionField &field : fields)
    if (!field.onlyDigits || field.digits > MaxFieldDigits)
      return false;
  return true;
}

QList<int> versionFields(QStringView text) {
  QList<int> numbers;
  for (const VersionField &field : parseVersionFields(text))
    numbers.append(
        field.onlyDigits && field.digits <= MaxFieldDigits ? static_cast<int>(field.number) : 0);
  return numbers;
}

int compareVersions(const QList<int> &a, const QList<int> &b) {
  // Without its trailing zeros, a shorter version is no longer older than the
  // same one written out: 1.2 and 1.2.0.0 are one version.
  const int order =
      QVersionNumber::compare(QVersionNumber(a).normalized(), QVersionNumber(b).normalized());
  return (order > 0) - (order < 0);
}

UpdateChoice chooseUpdate(const Appcast &appcast, const QList<int> &running, const QString &os) {
  UpdateChoice choice;
  // Starting from the running version admits only strictly newer items, and the strict > keeps the
  // first of equal ones.
  QList<int> best = running;
  for (const AppcastItem &item : appcast.items) {
    if (!item.os.isEmpty() && item.os.compare(os, Qt::CaseInsensitive) != 0)
      continue;
    choice.anyForSystem = true;
    const QList<int> version = versionFields(item.version);
    if (compareVersions(version, best) > 0) {
      best = version;
      choice.newest = item;
    }
  }
  return choice;
}
