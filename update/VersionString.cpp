/*
 * Reduces a three-field version string to one weighted integer, and compares a component's own
 * version with the current one. A malformed string or an older component is reported in an
 * information box.
 */
#include "update/VersionString.h"

#include "platform/MsgBox.h"
#include "update/engine/VersionFields.h"

#include <cmath>
#include <limits>

namespace {

// Truncates toward zero; values beyond the Int32 range stop at its ends.
int toInt32(double value) {
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  // Negated comparisons make NaN fail the first test and return the lowest value; 3e9 returns the
  // highest, and -2.7 truncates to -2.
  if (!(value > lowest))
    return std::numeric_limits<int>::min();
  if (!(value < highest))
    return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(value));
}

constexpr int FieldCount = 3;

} // namespace

int VersionStringToInt(const QString &version, MsgBox &msgBox) {
  const QList<VersionField> fields = parseVersionFields(version);
  if (fields.size() != FieldCount) {
    msgBox.styled(QStringLiteral("This version string: ") + version +
                      QStringLiteral(" is not correctly formated"),
                  MsgStyle::Information, QString());
    return 0;
  }
  // Example: "1.2.3" gives 100 + 20 + 3 = 123.
  return toInt32(fields[0].number * 100.0 + fields[1].number * 10.0 + fields[2].number);
}

void CheckComponentVersion(const QString &heading, const QString &own, const QString &current,
                           MsgBox &msgBox) {
  // A malformed string counts 0 after its own box, so a malformed own version is reported as older
  // than any positive current one.
  const int ownValue = VersionStringToInt(own, msgBox);
  const int currentValue = VersionStringToInt(current, msgBox);
  if (ownValue < currentValue)
    msgBox.styled(QStringLiteral("Warning !\n") + heading + own +
                      QStringLiteral(") is not current version: (") + current +
                      QStringLiteral(")."),
                  MsgStyle::Information, QString());
}
