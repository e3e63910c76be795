#include "platform/DefaultRoute.h"

#include "platform/FileRef.h"

#include <QByteArray>
#include <QList>

#include <utility>

namespace {
// Far above a desktop's tables; a router's full table is not read.
constexpr qint64 MaxTableBytes = 4 * 1024 * 1024;
constexpr uint RouteUp = 0x0001;
constexpr uint RouteReject = 0x0200;

bool allZero(QByteArrayView hex) {
  for (char c : hex)
    if (c != '0')
      return false;
  return !hex.isEmpty();
}

uint hexFlags(QByteArrayView hex) {
  bool ok = false;
  const uint flags = QByteArray(hex.data(), hex.size()).toUInt(&ok, 16);
  return ok ? flags : 0;
}

bool usable(QByteArrayView iface, uint flags) {
  return iface != QByteArrayView("lo") && (flags & RouteUp) && !(flags & RouteReject);
}

// "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", a heading
// line first, fields split by white space.
bool ipv4Default(QByteArrayView table) {
  bool heading = true;
  for (const QByteArray &line : QByteArray(table.data(), table.size()).split('\n')) {
    if (std::exchange(heading, false))
      continue;
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() >= 8 && allZero(f[1]) && allZero(f[7]) && usable(f[0], hexFlags(f[3])))
      return true;
  }
  return false;
}

// "destination prefix source prefix next-hop metric refcnt use flags iface",
// no heading.
bool ipv6Default(QByteArrayView table) {
  for (const QByteArray &line : QByteArray(table.data(), table.size()).split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() >= 10 && f[0].size() == 32 && allZero(f[0]) && allZero(f[1]) &&
        usable(f[9], hexFlags(f[8])))
      return true;
  }
  return false;
}

std::optional<QByteArray> table(const char *path) {
  QByteArray contents;
  FileRef file(QString::fromLatin1(path));
  if (!file.read(contents, MaxTableBytes) || contents.size() > MaxTableBytes)
    return std::nullopt;
  return contents;
}
} // namespace

bool hasDefaultRoute(QByteArrayView ipv4Table, QByteArrayView ipv6Table) {
  return ipv4Default(ipv4Table) || ipv6Default(ipv6Table);
}

std::optional<bool> systemHasDefaultRoute() {
  const auto ipv4 = table("/proc/self/net/route");
  const auto ipv6 = table("/proc/self/net/ipv6_route");
  if (!ipv4 && !ipv6)
    return std::nullopt;
  return hasDefaultRoute(ipv4.value_or(QByteArray()), ipv6.value_or(QByteArray()));
}
