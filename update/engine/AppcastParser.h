#pragma once

#include "update/engine/Appcast.h"
#include "update/engine/UpdateError.h"

#include <QByteArrayView>

#include <optional>

// The namespace of the appcast extensions to RSS 2.0. Elements and
// attributes are matched by this address, whatever prefix the feed binds.
inline constexpr char AppcastNamespace[] = "http://www.andymatuschak.org/xml-namespaces/sparkle";

struct ParsedAppcast {
  std::optional<UpdateError> error; // set when the feed is refused
  Appcast appcast;                  // empty when refused
};

// Reads an appcast from the bytes of a feed, touching nothing else. Refuses
// outright a document type declaration or an entity other than the five
// predefined ones, anything that is not well-formed, a root other than an RSS
// channel, and an item for the system `os` (or for every system) whose
// version is not dotted numbers or that has no enclosure address. An item
// for another system with such faults is left out: it concerns other
// programs, and its fields are theirs to get right.
ParsedAppcast parseAppcast(QByteArrayView bytes, QStringView os = ThisSystem);
