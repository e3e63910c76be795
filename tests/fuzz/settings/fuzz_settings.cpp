// The preferences file reader on any bytes. Beyond not crashing: whatever it
// reads, written again, reads back as the same value (as much of it as the
// file keeps), so a file that starts the program once keeps starting it; and
// the file written is never one the reader refuses.
#include "settings/PrefsFormat.h"
#include "settings/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// The language the system would give when the file says automatic.
constexpr int SystemLanguage = 1;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  Settings value;
  if (!SettingsFile::read(bytes, value, SystemLanguage))
    return 0;

  const QByteArray written = SettingsFile::write(value);
  if (written.size() > SettingsFile::MaxWrittenBytes)
    std::abort();
  value = SettingsFile::storable(value);
  Settings again;
  if (!SettingsFile::read(written, again, SystemLanguage))
    std::abort();
  // The length is written with five decimals: it keeps those.
  if (PrefsFormat::formatLength(again.Longueur) != PrefsFormat::formatLength(value.Longueur))
    std::abort();
  again.Longueur = value.Longueur;
  if (!(again == value))
    std::abort();
  return 0;
}
