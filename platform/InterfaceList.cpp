/*
 * Turns the C library's list of interface addresses into one entry per interface name. getifaddrs
 * gives one node per address, so nodes are grouped by name in first-seen order and their addresses
 * added as text.
 */
#include "platform/InterfaceList.h"

#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <netinet/in.h>

namespace {
QString textOf(int family, const void *address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (!::inet_ntop(family, address, text, sizeof text))
    return {};
  return QString::fromLatin1(text);
}
} // namespace

std::vector<InterfaceEntry> listInterfaces() {
  ifaddrs *first = nullptr;
  if (::getifaddrs(&first) != 0)
    return {};
  // Frees the whole list on each return, after names and texts are copied out.
  const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owned(first, &::freeifaddrs);
  std::vector<InterfaceEntry> found;
  // Every interface has a link entry, listed first and in the kernel's
  // order; its addresses follow, family by family.
  for (const ifaddrs *a = first; a; a = a->ifa_next) {
    if (!a->ifa_name)
      continue;
    const QString name = QString::fromLocal8Bit(a->ifa_name);
    // Linear search by name; up and loopback come from the name's first node.
    auto it = std::find_if(found.begin(), found.end(),
                           [&](const InterfaceEntry &e) { return e.name == name; });
    if (it == found.end()) {
      found.push_back(
          {name, (a->ifa_flags & IFF_UP) != 0, (a->ifa_flags & IFF_LOOPBACK) != 0, {}, {}});
      it = found.end() - 1;
    }
    // A node without an address still makes its interface's entry.
    if (!a->ifa_addr)
      continue;
    if (a->ifa_addr->sa_family == AF_INET) {
      const auto *v4 = reinterpret_cast<const sockaddr_in *>(a->ifa_addr);
      it->ipv4 << textOf(AF_INET, &v4->sin_addr);
    } else if (a->ifa_addr->sa_family == AF_INET6) {
      const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(a->ifa_addr);
      QString text = textOf(AF_INET6, &v6->sin6_addr);
      // A link-local address needs its interface as zone, as in fe80::1%eth0.
      if (IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr))
        text += QLatin1Char('%') + name;
      it->ipv6 << text;
    }
  }
  return found;
}
