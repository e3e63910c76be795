#include "update/engine/VersionOrder.h"

#include <QVersionNumber>

bool isVersionString(QStringView text) {
  int fields = 1;
  int digits = 0;
  for (const QChar c : text) {
    if (c == QLatin1Char('.')) {
      if (digits == 0 || ++fields > MaxVersionFields)
        return false;
      digits = 0;
    } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      if (++digits > 9)
        return false;
    } else {
      return false;
    }
  }
  return digits > 0;
}

QList<int> versionFields(QStringView text) {
  QList<int> fields;
  for (const QStringView field : text.split(QLatin1Char('.')))
    fields.append(field.toInt());
  return fields;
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
