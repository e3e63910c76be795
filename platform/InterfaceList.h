#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The machine's network interfaces as the kernel lists them, read without a
// network library: the one question the program asks of the network at
// start does not load one.
struct InterfaceEntry {
  QString name;
  bool up = false;
  bool loopback = false;
  QStringList ipv4; // as text, in the kernel's order
  QStringList ipv6; // as text, a link-local one with its interface's name
};

std::vector<InterfaceEntry> listInterfaces();
