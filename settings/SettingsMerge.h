#pragma once

#include "settings/Settings.h"

// Two programs of one user (two sessions) write the same preferences file.
// Each write merges what this program changed into what the file holds now:
// a value changes only if this program changed it since it last read or
// wrote the file, and the recent files of both are kept.
namespace SettingsMerge {

// `base`: the value as this program last read or wrote the file; `mine`:
// its value now; `theirs`: the file as it is now. Each setting is mine where
// it differs from base, theirs otherwise (the language and its automatic
// flag count as one setting). A recent path stays unless one side removed
// it since base; one that either side added is kept: mine in their order,
// then theirs. Past the file's limit, the first of the list go.
Settings merge(const Settings &base, const Settings &mine, const Settings &theirs);

} // namespace SettingsMerge
