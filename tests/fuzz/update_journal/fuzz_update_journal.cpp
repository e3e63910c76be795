// The update journal, as a killed installer or anyone else may leave it
// beside the tree. Besides the sanitizers' findings: a journal that is read
// names a staging folder beside the tree with mkdtemp's name and nothing
// else, and writing it again reads back the same.
#include "update/install/InstallLayout.h"
#include "update/install/UpdateJournal.h"

#include <cstddef>
#include <cstdint>

namespace {
const QString Root = QStringLiteral("/games/skirmora");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
  UpdateJournal journal;
  if (!parseJournal(Root, text, journal))
    return 0;
  const QString prefix = QStringLiteral("skirmora") + QLatin1String(InstallLayout::StagingSuffix);
  if (!journal.stagingName.startsWith(prefix) ||
      journal.stagingName.size() != prefix.size() + InstallLayout::RandomPartLength)
    __builtin_trap();
  for (const QChar c : journal.stagingName.mid(prefix.size()))
    if (!c.isLetterOrNumber() || c.unicode() > 0x7f)
      __builtin_trap();

  UpdateJournal again;
  if (!parseJournal(Root, formatJournal(journal), again) ||
      again.stagingName != journal.stagingName || !(again.oldTree == journal.oldTree) ||
      !(again.newTree == journal.newTree))
    __builtin_trap();
  return 0;
}
