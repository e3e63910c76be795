// The kernel's routing tables in their text form, as the connection test
// reads them: the IPv4 table, a NUL byte, the IPv6 table. Besides the
// sanitizers' findings: the answer is that of each table alone, and a usable
// default route added to the end of either table is always found.
#include "platform/DefaultRoute.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {
constexpr QByteArrayView Ipv4Default =
    "\neth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
constexpr QByteArrayView Ipv6Default = "\n00000000000000000000000000000000 00 "
                                       "00000000000000000000000000000000 00 "
                                       "fe800000000000000000000000000001 00000064 00000001 "
                                       "00000000 00000003 wlan0\n";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  const qsizetype split = bytes.indexOf('\0');
  const QByteArrayView ipv4 = split < 0 ? bytes : bytes.first(split);
  const QByteArrayView ipv6 = split < 0 ? QByteArrayView() : bytes.sliced(split + 1);

  const bool both = hasDefaultRoute(ipv4, ipv6);
  if (both != (hasDefaultRoute(ipv4, {}) || hasDefaultRoute({}, ipv6)))
    __builtin_trap();
  if (!hasDefaultRoute(ipv4.toByteArray() + Ipv4Default.toByteArray(), {}))
    __builtin_trap();
  if (!hasDefaultRoute({}, ipv6.toByteArray() + Ipv6Default.toByteArray()))
    __builtin_trap();
  return 0;
}
