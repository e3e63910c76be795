/*
 * Builds, checks and unwraps the update feed for the maintainer's tool. addRelease and date each
 * parse an existing feed, change it in memory and pass it to written(). written() serialises it
 * with write(), reparses it with the program's own parseAppcast and refuses it when it is over the
 * size cap, fails to parse, or differs in any compared item or date. documentOf comes first: it
 * verifies a signed feed against the key and returns its body, so the other two can be given
 * unsigned XML.
 */
#include "release/FeedWriter.h"

#include "update/engine/AppcastParser.h"
#include "update/engine/Ed25519.h"
#include "update/engine/EngineConfig.h"
#include "update/engine/FeedSignature.h"
#include "update/engine/UpdateError.h"
#include "update/engine/VersionOrder.h"

#include <QUrl>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

constexpr auto Prefix = "appcast";
constexpr auto FeedPrefix = "skirmora";

// Optional elements and attributes are left out when empty (length when negative); title, version,
// enclosure url and edSignature are written even when empty.
void writeItem(QXmlStreamWriter &xml, const AppcastItem &item) {
  const QString ns = QString::fromLatin1(AppcastNamespace);
  xml.writeStartElement(QStringLiteral("item"));
  xml.writeTextElement(QStringLiteral("title"), item.title);
  if (!item.pubDate.isEmpty())
    xml.writeTextElement(QStringLiteral("pubDate"), item.pubDate);
  xml.writeTextElement(ns, QStringLiteral("version"), item.version);
  if (!item.displayVersion.isEmpty())
    xml.writeTextElement(ns, QStringLiteral("shortVersionString"), item.displayVersion);
  if (!item.releaseNotesLink.isEmpty())
    xml.writeTextElement(ns, QStringLiteral("releaseNotesLink"), item.releaseNotesLink);
  if (!item.description.isEmpty())
    xml.writeTextElement(QStringLiteral("description"), item.description);
  xml.writeEmptyElement(QStringLiteral("enclosure"));
  xml.writeAttribute(QStringLiteral("url"), item.enclosureUrl);
  if (item.length >= 0)
    xml.writeAttribute(QStringLiteral("length"), QString::number(item.length));
  xml.writeAttribute(QStringLiteral("type"),
                     item.type.isEmpty() ? QStringLiteral("application/octet-stream") : item.type);
  if (!item.os.isEmpty())
    xml.writeAttribute(ns, QStringLiteral("os"), item.os);
  xml.writeAttribute(ns, QStringLiteral("edSignature"), item.edSignature);
  xml.writeEndElement();
}

// Every written field is compared except type, which write may replace with a default when it is
// empty.
bool sameItem(const AppcastItem &a, const AppcastItem &b) {
  return a.title == b.title && a.version == b.version && a.displayVersion == b.displayVersion &&
         a.releaseNotesLink == b.releaseNotesLink && a.description == b.description &&
         a.pubDate == b.pubDate && a.enclosureUrl == b.enclosureUrl && a.length == b.length &&
         a.edSignature == b.edSignature && a.os == b.os;
}

// An item with no os counts for every system: a new linux item is checked against an old item
// without os, but not against an old windows one.
bool sameSystem(const AppcastItem &a, const AppcastItem &b) {
  return a.os.isEmpty() || b.os.isEmpty() || a.os == b.os;
}

// Returns the first problem found in the order checked, or an empty string when the item may be
// published.
QString refusalOf(const AppcastItem &item) {
  if (!isVersionString(item.version))
    return QStringLiteral("the version \"%1\" is not dotted numbers").arg(item.version);
  if (item.title.trimmed().isEmpty())
    return QStringLiteral("the release has no title");
  if (!isHttpsAddress(QUrl(item.enclosureUrl, QUrl::StrictMode)))
    return QStringLiteral("the archive's address \"%1\" is not https").arg(item.enclosureUrl);
  if (!item.releaseNotesLink.isEmpty() &&
      !isHttpsAddress(QUrl(item.releaseNotesLink, QUrl::StrictMode)))
    return QStringLiteral("the release notes' address \"%1\" is not https")
        .arg(item.releaseNotesLink);
  if (item.length <= 0)
    return QStringLiteral("the archive's length is not a positive number");
  if (!Ed25519::decode(item.edSignature, Ed25519::SignatureSize))
    return QStringLiteral("the signature is not a base64 Ed25519 signature");
  return {};
}

FeedWriter::Result refused(const QString &why) {
  return {{}, why};
}

// The feed of `appcast`, once the program's own reader reads it back as
// meant, item for item and date for date.
FeedWriter::Result written(const Appcast &appcast) {
  const QByteArray feed = FeedWriter::write(appcast);
  // Checked before parsing, so an oversized feed is refused even if it would read back correctly.
  if (feed.size() > UpdateLimits::FeedCap)
    return refused(QStringLiteral("the feed would be larger than the program reads"));
  const ParsedAppcast back = parseAppcast(feed);
  if (back.error)
    return refused(QStringLiteral("the program would refuse the new feed: %1")
                       .arg(QString::fromLatin1(describe(*back.error))));
  // The round trip must give as many items, each equal field by field in the same order, and the
  // same published and expires times.
  if (back.appcast.items.size() != appcast.items.size() ||
      !std::equal(appcast.items.cbegin(), appcast.items.cend(), back.appcast.items.cbegin(),
                  sameItem) ||
      back.appcast.published != appcast.published || back.appcast.expires != appcast.expires)
    return refused(QStringLiteral("the program would read the new feed differently"));
  return {feed, {}};
}

} // namespace

// Indented by two spaces; the feed namespace and its dates appear only when published or expires
// is valid.
QByteArray FeedWriter::write(const Appcast &appcast) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  xml.writeNamespace(QString::fromLatin1(AppcastNamespace), QString::fromLatin1(Prefix));
  const bool dated = appcast.published.isValid() || appcast.expires.isValid();
  if (dated)
    xml.writeNamespace(QString::fromLatin1(FeedNamespace), QString::fromLatin1(FeedPrefix));
  xml.writeStartElement(QStringLiteral("rss"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
  xml.writeStartElement(QStringLiteral("channel"));
  xml.writeTextElement(QStringLiteral("title"), appcast.title);
  const QString feedNs = QString::fromLatin1(FeedNamespace);
  if (appcast.published.isValid())
    xml.writeTextElement(feedNs, QStringLiteral("published"), feedTime(appcast.published));
  if (appcast.expires.isValid())
    xml.writeTextElement(feedNs, QStringLiteral("expires"), feedTime(appcast.expires));
  for (const AppcastItem &item : appcast.items)
    writeItem(xml, item);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

FeedWriter::Result FeedWriter::addRelease(QByteArrayView existing, const AppcastItem &item,
                                          const QString &channelTitle) {
  if (const QString why = refusalOf(item); !why.isEmpty())
    return refused(why);

  Appcast appcast;
  appcast.title = channelTitle;
  // With no existing feed the result starts with no items under channelTitle; a read feed keeps
  // its own title unless that is empty.
  if (!existing.isEmpty()) {
    ParsedAppcast parsed = parseAppcast(existing);
    if (parsed.error)
      return refused(QStringLiteral("the published feed cannot be read: %1")
                         .arg(QString::fromLatin1(describe(*parsed.error))));
    appcast = std::move(parsed.appcast);
    if (appcast.title.isEmpty())
      appcast.title = channelTitle;
  }

  const QList<int> fields = versionFields(item.version);
  for (const AppcastItem &old : std::as_const(appcast.items)) {
    if (sameSystem(old, item) && isVersionString(old.version) &&
        compareVersions(fields, versionFields(old.version)) <= 0)
      return refused(QStringLiteral("version %1 is not newer than %2, already in the feed")
                         .arg(item.version, old.version));
  }

  // Prepended before a stable descending sort, so among equal versions the new item comes first: a
  // new linux 2.0 lands ahead of an old windows 2.0.
  appcast.items.prepend(item);
  std::stable_sort(appcast.items.begin(), appcast.items.end(),
                   [](const AppcastItem &a, const AppcastItem &b) {
                     return compareVersions(versionFields(a.version), versionFields(b.version)) > 0;
                   });

  return written(appcast);
}

// Refuses, in this order, days outside 1 to FeedAge::MostDays, an invalid time, an unreadable feed
// and a feed with no items.
FeedWriter::Result FeedWriter::date(QByteArrayView existing, const QDateTime &published, int days) {
  if (days < 1 || days > FeedAge::MostDays)
    return refused(QStringLiteral("a feed is valid for 1 to %1 days, not %2")
                       .arg(FeedAge::MostDays)
                       .arg(days));
  if (!published.isValid())
    return refused(QStringLiteral("the publication time is not a time"));
  ParsedAppcast parsed = parseAppcast(existing);
  if (parsed.error)
    return refused(QStringLiteral("the feed cannot be read: %1")
                       .arg(QString::fromLatin1(describe(*parsed.error))));
  if (parsed.appcast.items.isEmpty())
    return refused(QStringLiteral("the feed offers no release"));
  // To the second, as the feed writes it.
  const QDateTime second = readFeedTime(feedTime(published));
  // Without this truncation, milliseconds in published would make written() read back a different
  // time and refuse the feed; expires counts from the truncated time.
  parsed.appcast.published = second;
  parsed.appcast.expires = second.addDays(days);
  return written(parsed.appcast);
}

FeedWriter::Result FeedWriter::documentOf(QByteArrayView published, QByteArrayView publicKey) {
  const FeedSignature::Sealed sealed = FeedSignature::split(published);
  if (sealed.error == UpdateError::UnsignedFeed)
    return {published.toByteArray(), {}};
  if (sealed.error)
    return refused(QString::fromLatin1(describe(*sealed.error)));
  // The signature covers FeedSignature::message of the body, the same form prepare writes out for
  // signing.
  if (!Ed25519::verify(publicKey, sealed.signatureBytes, FeedSignature::message(sealed.body)))
    return refused(QStringLiteral("the published feed is not signed by this key: it was changed "
                                  "since, or another key signed it"));
  return {sealed.body.toByteArray(), {}};
}
