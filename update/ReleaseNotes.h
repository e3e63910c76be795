#pragma once

#include "update/engine/Appcast.h"
#include "update/ui/UpdateUi.h"

#include <QStringView>

// What the update window may show of an item: the versions and the notes as
// plain text (markup of the feed reduced to its text, nothing fetched),
// control characters and excess length removed, and the notes page only when
// it is https.
UpdateOffer offerOf(const AppcastItem &item, const QString &runningVersion);

// The text of release notes written in HTML: the words, the paragraphs and
// line breaks, and the list items (bulleted or numbered); every other tag,
// attribute, comment, script and style dropped, the common character
// references decoded. One pass over at most MaxNotes characters, with no
// layout: its time and memory grow with the input's length alone, whatever
// the markup asks for. A text without "<" is returned as it is.
QString releaseNotesText(QStringView notes);

namespace ReleaseNotesLimits {
constexpr qsizetype MaxVersion = 64;
constexpr qsizetype MaxNotes = 64 * 1024;
// Deeper lists are numbered as the deepest one kept.
constexpr int MaxListDepth = 16;
} // namespace ReleaseNotesLimits
