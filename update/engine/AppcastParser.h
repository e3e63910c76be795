#pragma once

#include "update/engine/Appcast.h"
#include "update/engine/UpdateError.h"

#include <QByteArrayView>

#include <optional>

// The namespace of the appcast extensions to RSS 2.0. Elements and
// attributes are matched by this address, whatever prefix the feed binds.
inline constexpr char AppcastNamespace[] = "http://www.andymatuschak.org/xml-namespaces/sparkle";

// The namespace of this program's own elements of a feed: its publication
// time and expiry.
inline constexpr char FeedNamespace[] = "urn:x-harrowend:skirmora:feed";

// How the feed writes a time: UTC to the second, "2026-12-14T04:00:00Z".
QString feedTime(const QDateTime &time);
// The time `text` writes in that form exactly; invalid for anything else.
QDateTime readFeedTime(QStringView text);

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
// programs, and its fields are theirs to get right. The channel's publication
// time and expiry, when present, must be written as feedTime writes them,
// once each.
ParsedAppcast parseAppcast(QByteArrayView bytes, QStringView os = ThisSystem);
