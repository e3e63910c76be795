// Feeds arbitrary bytes to the feed parser and the choice of update. Besides
// the sanitizers' findings, a refused feed that still yields items, or an
// accepted item that the engine could not use, is a crash.
#include "update/engine/AppcastParser.h"
#include "update/engine/VersionOrder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const ParsedAppcast parsed =
      parseAppcast(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
  if (parsed.error && !parsed.appcast.items.isEmpty())
    __builtin_trap();
  for (const AppcastItem &item : parsed.appcast.items)
    if (!isVersionString(item.version) || item.enclosureUrl.isEmpty())
      __builtin_trap();
  // A time the feed gave reads back as the feed writes it.
  for (const QDateTime &time : {parsed.appcast.published, parsed.appcast.expires})
    if (time.isValid() && readFeedTime(feedTime(time)) != time)
      __builtin_trap();
  const UpdateChoice choice = chooseUpdate(parsed.appcast, {1, 0, 0, 1}, QStringLiteral("linux"));
  if (choice.newest && !choice.anyForSystem)
    __builtin_trap();
  return 0;
}
