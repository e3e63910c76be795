#pragma once

#include "update/UpdateUi.h"
#include "update/engine/Appcast.h"

// What the update window may show of an item: the versions and the notes as
// plain text (markup of the feed reduced to its text, nothing fetched),
// control characters and excess length removed, and the notes page only when
// it is https.
UpdateOffer offerOf(const AppcastItem &item, const QString &runningVersion);

namespace ReleaseNotesLimits {
constexpr qsizetype MaxVersion = 64;
constexpr qsizetype MaxNotes = 64 * 1024;
} // namespace ReleaseNotesLimits
