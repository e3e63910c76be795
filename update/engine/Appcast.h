#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The system this program runs on, as a feed names it.
inline constexpr char16_t ThisSystem[] = u"linux";

// One release offered by the feed, as the feed writes it. Only the parser
// fills it; the engine checks what it needs before using any of it.
struct AppcastItem {
  QString title;
  QString version;        // dotted numbers, up to four fields, the last the build
  QString displayVersion; // shown to people; the feed may leave it out
  QString releaseNotesLink;
  QString description;
  QString pubDate;
  QString enclosureUrl;
  qint64 length = -1; // -1 when the feed gives no readable length
  QString type;
  QString edSignature; // base64, as written
  QString os;          // empty: meant for every system

  // The display version, or the version when the feed gives none.
  QString shownVersion() const { return displayVersion.isEmpty() ? version : displayVersion; }
};

struct Appcast {
  QString title;
  // When the feed was signed and until when it may be used, in UTC; invalid
  // when the feed does not say.
  QDateTime published;
  QDateTime expires;
  QList<AppcastItem> items; // in feed order
};
