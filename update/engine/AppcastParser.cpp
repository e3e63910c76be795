#include "update/engine/AppcastParser.h"

#include "update/engine/VersionOrder.h"

#include <QXmlStreamReader>

namespace {

constexpr auto FeedTimeFormat = "yyyy-MM-ddTHH:mm:ss'Z'";
constexpr qsizetype FeedTimeLength = 20;

class FeedReader {
public:
  FeedReader(QByteArrayView bytes, QStringView os)
      : xml_(QByteArray::fromRawData(bytes.data(), bytes.size())), os_(os) {
    // Nothing in a feed needs a namespace the reader would have to guess.
    xml_.setNamespaceProcessing(true);
  }

  ParsedAppcast run() {
    ParsedAppcast out;
    if (!readFeed(out.appcast))
      return {error_.value_or(UpdateError::MalformedFeed), {}};
    return out;
  }

private:
  // The next token, or false on an error or the end of the document. A
  // document type declaration is refused wherever it appears, before the
  // reader could act on any declaration in it.
  bool next() {
    if (error_)
      return false;
    switch (xml_.readNext()) {
    case QXmlStreamReader::DTD:
      return fail(UpdateError::DocumentType);
    case QXmlStreamReader::EntityReference:
      return fail(UpdateError::EntityReference);
    case QXmlStreamReader::Invalid:
      return fail(UpdateError::MalformedFeed);
    case QXmlStreamReader::EndDocument:
      return false;
    default:
      return true;
    }
  }

  bool fail(UpdateError error) {
    if (!error_)
      error_ = error;
    return false;
  }

  bool isRss(QStringView name) const {
    return xml_.namespaceUri().isEmpty() && xml_.name() == name;
  }
  bool isAppcast(QStringView name) const {
    return xml_.namespaceUri() == QLatin1String(AppcastNamespace) && xml_.name() == name;
  }
  bool isFeed(QStringView name) const {
    return xml_.namespaceUri() == QLatin1String(FeedNamespace) && xml_.name() == name;
  }

  // A time of the channel, given once and in the feed's form.
  bool time(QDateTime &into) {
    QString written;
    if (into.isValid() || !text(written))
      return fail(UpdateError::MalformedFeed);
    into = readFeedTime(written);
    return into.isValid() || fail(UpdateError::MalformedFeed);
  }

  // Moves past the end of the element whose start was just read, adding the
  // character data inside it, that of nested elements included, to `into`.
  bool finishElement(QString *into = nullptr) {
    for (int depth = 1; depth > 0;) {
      if (!next())
        return fail(UpdateError::MalformedFeed);
      if (xml_.isStartElement())
        ++depth;
      else if (xml_.isEndElement())
        --depth;
      else if (into && xml_.isCharacters())
        *into += xml_.text();
    }
    return true;
  }

  bool skip() { return finishElement(); }

  bool text(QString &into) {
    into.clear();
    if (!finishElement(&into))
      return false;
    into = into.trimmed();
    return true;
  }

  bool readFeed(Appcast &appcast) {
    bool sawRoot = false;
    while (next()) {
      if (!xml_.isStartElement())
        continue;
      if (sawRoot || !isRss(u"rss"))
        return fail(UpdateError::MalformedFeed);
      sawRoot = true;
      bool sawChannel = false;
      if (!readChildren([&] {
            if (!isRss(u"channel"))
              return skip();
            sawChannel = true;
            return readChannel(appcast);
          }))
        return false;
      if (!sawChannel)
        return fail(UpdateError::MalformedFeed);
    }
    return !error_ && sawRoot;
  }

  // Calls child() on each child element of the element whose start was just
  // read; child() must consume the element it is called on.
  template <class F> bool readChildren(F child) {
    while (next()) {
      if (xml_.isEndElement())
        return true;
      if (xml_.isStartElement() && !child())
        return false;
    }
    return fail(UpdateError::MalformedFeed);
  }

  bool readChannel(Appcast &appcast) {
    return readChildren([&] {
      if (isRss(u"title"))
        return text(appcast.title);
      if (isFeed(u"published"))
        return time(appcast.published);
      if (isFeed(u"expires"))
        return time(appcast.expires);
      if (isRss(u"item")) {
        AppcastItem item;
        bool usable = false;
        if (!readItem(item, usable))
          return false;
        if (usable)
          appcast.items.append(std::move(item));
        return true;
      }
      return skip();
    });
  }

  bool forThisSystem(const AppcastItem &item) const {
    return item.os.isEmpty() || item.os.compare(os_, Qt::CaseInsensitive) == 0;
  }

  // usable: false for an item of another system that could not be used.
  bool readItem(AppcastItem &item, bool &usable) {
    bool sawEnclosure = false;
    const bool read = readChildren([&] {
      if (isRss(u"title"))
        return text(item.title);
      if (isRss(u"description"))
        return text(item.description);
      if (isRss(u"pubDate"))
        return text(item.pubDate);
      if (isAppcast(u"version"))
        return text(item.version);
      if (isAppcast(u"shortVersionString"))
        return text(item.displayVersion);
      if (isAppcast(u"releaseNotesLink"))
        return text(item.releaseNotesLink);
      if (isRss(u"enclosure") && !sawEnclosure) {
        sawEnclosure = true;
        readEnclosure(item);
        return skip();
      }
      return skip();
    });
    if (!read)
      return false;
    usable = isVersionString(item.version) && !item.enclosureUrl.isEmpty();
    if (!usable && forThisSystem(item))
      return fail(UpdateError::MalformedItem);
    return true;
  }

  void readEnclosure(AppcastItem &item) {
    const QXmlStreamAttributes attrs = xml_.attributes();
    const QString ns = QString::fromLatin1(AppcastNamespace);
    item.enclosureUrl = attrs.value(QString(), QStringLiteral("url")).trimmed().toString();
    item.type = attrs.value(QString(), QStringLiteral("type")).toString();
    item.edSignature = attrs.value(ns, QStringLiteral("edSignature")).trimmed().toString();
    item.os = attrs.value(ns, QStringLiteral("os")).trimmed().toString();
    // The version may sit on the enclosure instead of in its own element.
    if (item.version.isEmpty())
      item.version = attrs.value(ns, QStringLiteral("version")).trimmed().toString();
    if (item.displayVersion.isEmpty())
      item.displayVersion = attrs.value(ns, QStringLiteral("shortVersionString")).toString();
    item.length = readLength(attrs.value(QString(), QStringLiteral("length")).trimmed());
  }

  // Digits only, no sign, no overflow; anything else reads as no length.
  static qint64 readLength(QStringView text) {
    if (text.isEmpty() || text.size() > 18)
      return -1;
    qint64 value = 0;
    for (const QChar c : text) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        return -1;
      value = value * 10 + (c.unicode() - '0');
    }
    return value;
  }

  QXmlStreamReader xml_;
  QStringView os_;
  std::optional<UpdateError> error_;
};

} // namespace

QString feedTime(const QDateTime &time) {
  return time.toUTC().toString(QLatin1String(FeedTimeFormat));
}

QDateTime readFeedTime(QStringView text) {
  if (text.size() != FeedTimeLength || text[10] != QLatin1Char('T') || text[19] != QLatin1Char('Z'))
    return {};
  // Read as UTC from the start: no local time, no gap of a clock change.
  const QDate date = QDate::fromString(text.first(10).toString(), QStringLiteral("yyyy-MM-dd"));
  const QTime time = QTime::fromString(text.sliced(11, 8).toString(), QStringLiteral("HH:mm:ss"));
  if (!date.isValid() || !time.isValid())
    return {};
  const QDateTime utc(date, time, Qt::UTC);
  // Only the form feedTime writes: no leniency in the fields.
  return feedTime(utc) == text ? utc : QDateTime();
}

ParsedAppcast parseAppcast(QByteArrayView bytes, QStringView os) {
  return FeedReader(bytes, os).run();
}
