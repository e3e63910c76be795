#pragma once

#include "update/engine/Appcast.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// The maintainer's side of the feed: adds a release to the feed the program
// reads, and hands back the new feed only when the program's own reader
// reads it back item for item.
namespace FeedWriter {

struct Result {
  QByteArray feed; // empty when refused
  QString error;   // why it was refused
  bool ok() const { return error.isEmpty(); }
};

// The feed as XML, items in the order given.
QByteArray write(const Appcast &appcast);

// `existing` is the feed as published (empty for a first release). The new
// item must be newer than every item already there for its system, signed,
// and fetched over https; the items come out newest first.
Result addRelease(QByteArrayView existing, const AppcastItem &item,
                  const QString &channelTitle = QStringLiteral("Skirmora"));

// The feed `existing` (unsigned, with at least one item) published at
// `published` and usable for `days` days from then (1 to the most the
// program takes).
Result date(QByteArrayView existing, const QDateTime &published, int days);

// The document a published feed carries: the signed body of a feed signed
// by `publicKey` (whatever its age: signing it again is what renews it), or
// the whole of an unsigned one, as feeds were before they were signed.
Result documentOf(QByteArrayView published, QByteArrayView publicKey);

} // namespace FeedWriter
