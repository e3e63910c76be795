#pragma once

#include <QString>

class MsgBox;

// A version string is three fields separated by full stops. Its weighted
// value is 100 x major + 10 x minor + patch, so minor and patch are assumed
// to be one digit: 1.10.0 weighs as much as 2.0.0. It serves the
// components' self-check only; the update engine orders versions field by
// field instead.

// The weighted value of `version`, or 0 after telling the user in an
// information box that the string does not have exactly three fields. Each
// field counts its leading number (blanks, an optional sign, digits); a field
// without one counts 0.
int VersionStringToInt(const QString &version, MsgBox &msgBox);

// Warns, in an information box, when `own` weighs less than `current`: the
// second line begins with `heading`, e.g. "TSUUpdater version: (".
void CheckComponentVersion(const QString &heading, const QString &own, const QString &current,
                           MsgBox &msgBox);
