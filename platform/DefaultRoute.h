#pragma once

#include <QByteArrayView>

#include <optional>

// Whether the kernel's routing tables, in the text form it lists them in
// (/proc/net/route for IPv4, /proc/net/ipv6_route for IPv6), hold a default
// route that is up, does not reject and leaves through an interface other
// than the loopback: what the desktop itself counts as being connected.
bool hasDefaultRoute(QByteArrayView ipv4Table, QByteArrayView ipv6Table);

// The same answer for this machine; none when neither table can be read.
std::optional<bool> systemHasDefaultRoute();
