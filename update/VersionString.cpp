#include "update/VersionString.h"

#include "platform/MsgBox.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// The leading number of a field, read as a double so that no field can
// overflow before the result is bounded.
double leadingNumber(QStringView field) {
  qsizetype i = 0;
  while (i < field.size() && (field[i] == QLatin1Char(' ') || field[i] == QLatin1Char('\t')))
    ++i;
  double sign = 1.0;
  if (i < field.size() && (field[i] == QLatin1Char('-') || field[i] == QLatin1Char('+')))
    sign = field[i++] == QLatin1Char('-') ? -1.0 : 1.0;
  double value = 0.0;
  for (; i < field.size() && field[i] >= QLatin1Char('0') && field[i] <= QLatin1Char('9'); ++i)
    value = value * 10.0 + (field[i].unicode() - '0');
  return sign * value;
}

// Truncates toward zero; values beyond the Int32 range stop at its ends.
int toInt32(double value) {
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  if (!(value > lowest))
    return std::numeric_limits<int>::min();
  if (!(value < highest))
    return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(value));
}

constexpr int FieldCount = 3;

} // namespace

int VersionStringToInt(const QString &version, MsgBox &msgBox) {
  const QStringList fields = version.split(QLatin1Char('.'));
  if (fields.size() != FieldCount) {
    msgBox.styled(QStringLiteral("This version string: ") + version +
                      QStringLiteral(" is not correctly formated"),
                  MsgStyle::Information, QString());
    return 0;
  }
  return toInt32(leadingNumber(fields[0]) * 100.0 + leadingNumber(fields[1]) * 10.0 +
                 leadingNumber(fields[2]));
}

void CheckComponentVersion(const QString &heading, const QString &own, const QString &current,
                           MsgBox &msgBox) {
  const int ownValue = VersionStringToInt(own, msgBox);
  const int currentValue = VersionStringToInt(current, msgBox);
  if (ownValue < currentValue)
    msgBox.styled(QStringLiteral("Warning !\n") + heading + own +
                      QStringLiteral(") is not current version: (") + current +
                      QStringLiteral(")."),
                  MsgStyle::Information, QString());
}
