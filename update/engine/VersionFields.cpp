/*
 * Splits a dotted version at its full stops and reads each field's leading number, its digit count
 * and whether the field is digits alone. The rules in VersionOrder judge the fields from these
 * three values.
 */
#include "update/engine/VersionFields.h"

namespace {

bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

VersionField readField(QStringView field) {
  VersionField out;
  qsizetype i = 0;
  while (i < field.size() && (field[i] == QLatin1Char(' ') || field[i] == QLatin1Char('\t')))
    ++i;
  double sign = 1.0;
  if (i < field.size() && (field[i] == QLatin1Char('-') || field[i] == QLatin1Char('+')))
    sign = field[i++] == QLatin1Char('-') ? -1.0 : 1.0;
  const qsizetype start = i;
  for (; i < field.size() && isDigit(field[i]); ++i)
    out.number = out.number * 10.0 + (field[i].unicode() - '0');
  out.number *= sign;
  out.digits = static_cast<int>(i - start);
  // start == 0 rules out any leading blank or sign: " 12a" gives number 12 and digits 2, but
  // onlyDigits false, and an empty field gives 0 digits and false.
  out.onlyDigits = start == 0 && out.digits > 0 && i == field.size();
  return out;
}

} // namespace

QList<VersionField> parseVersionFields(QStringView text) {
  QList<VersionField> fields;
  for (const QStringView field : text.split(QLatin1Char('.')))
    fields.append(readField(field));
  return fields;
}
