// Release notes from any feed, turned into the text the update window shows.
// Besides the sanitizers' findings: the text is bounded whatever the markup,
// a text without markup passes as it is, and what the window shows holds no
// control character but line ends and tabs.
#include "update/ReleaseNotes.h"

#include <cstddef>
#include <cstdint>

namespace {
// A list item's mark is the most one tag can add.
constexpr qsizetype MaxGrowth = 2 * ReleaseNotesLimits::MaxListDepth + 8;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString notes = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  const QString text = releaseNotesText(notes);
  if (text.size() > ReleaseNotesLimits::MaxNotes + MaxGrowth)
    __builtin_trap();
  if (!notes.contains(QLatin1Char('<')) && text != notes.left(ReleaseNotesLimits::MaxNotes))
    __builtin_trap();

  AppcastItem item;
  item.description = notes;
  item.displayVersion = notes.left(100);
  const UpdateOffer offer = offerOf(item, QStringLiteral("1.0.0 (Build 1)"));
  if (offer.notes.size() > ReleaseNotesLimits::MaxNotes ||
      offer.newVersion.size() > ReleaseNotesLimits::MaxVersion)
    __builtin_trap();
  for (const QChar c : offer.notes)
    if (c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
      __builtin_trap();
  for (const QChar c : offer.newVersion)
    if (c.category() == QChar::Other_Control)
      __builtin_trap();
  return 0;
}
