#pragma once

#include <QList>
#include <QStringView>

// One field of a dotted version ("2.1.3", "1.10.0.7"). Every rule on
// versions reads its fields here: the feed's order compares them one by one,
// the components' self-check weighs them.
struct VersionField {
  // The field's leading number: blanks, an optional sign, then digits; 0 when
  // the field does not begin with one. Kept as a double, so that no field
  // overflows before a rule bounds what it makes of it.
  double number = 0.0;
  // How many digits that number has.
  int digits = 0;
  // The field is nothing but its digits: no blank, no sign, nothing after.
  bool onlyDigits = false;
};

// The fields of `text` between its full stops, empty ones included: a text
// without a full stop is one field.
QList<VersionField> parseVersionFields(QStringView text);
