// A release archive's listing, read before anything of it is written: every
// header, the paths, kinds, links and limits of the tree. Besides the
// sanitizers' findings: the answer does not change with a second reading,
// and limits that leave no room refuse any archive with entries.
#include "update/install/ArchiveUnpacker.h"

#include <cstddef>
#include <cstdint>

namespace {
// Small limits: a fuzzed archive of a few kilobytes reaches them quickly.
constexpr UnpackLimits Limits{1 << 20, 64};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArrayView archive(reinterpret_cast<const char *>(data), qsizetype(size));
  const InstallResult first = checkArchiveListing(archive, Limits);
  const InstallResult second = checkArchiveListing(archive, Limits);
  if (first.error != second.error || first.detail != second.detail)
    __builtin_trap();
  if (first.ok() && checkArchiveListing(archive, UnpackLimits{1 << 20, 0}).ok())
    __builtin_trap();
  return 0;
}
