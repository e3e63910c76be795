#pragma once

#include "update/engine/Appcast.h"

#include <QList>
#include <QString>

#include <optional>

// The versions of the feed and of the running program are dotted numbers:
// major, minor, patch, then the build number. They are compared field by
// field as numbers, so 1.10.0 is newer than 1.9.9, and a missing field counts
// 0. (The weighted single number of the version strings cannot be used here:
// it gives 1.10.0 the value of 2.0.0.)

constexpr int MaxVersionFields = 4;
// More digits than this would not fit an int.
constexpr int MaxFieldDigits = 9;

// True for one to four fields of one to nine digits each.
bool isVersionString(QStringView text);

// The fields of a version string that isVersionString accepts (a field
// that is not such a number counts 0).
QList<int> versionFields(QStringView text);

// Negative, zero or positive as a is older than, equal to or newer than b.
int compareVersions(const QList<int> &a, const QList<int> &b);

struct UpdateChoice {
  bool anyForSystem = false;         // the feed has an item for this system
  std::optional<AppcastItem> newest; // the newest item newer than the running program
};

// The newest item for the system named `os` (items without a system are for
// every one) whose version is strictly newer than `running`; of equal
// versions, the first in the feed.
UpdateChoice chooseUpdate(const Appcast &appcast, const QList<int> &running, const QString &os);
