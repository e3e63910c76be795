/*
 * Takes a feed apart into its signed body and the Ed25519 signature in its last-line comment,
 * builds the message the key signs and seals a body for publishing. openFeed checks the signature
 * before parsing, so the XML parser reads only signed bytes, and checks the feed's dates last.
 */
#include "update/engine/FeedSignature.h"

#include "update/engine/Ed25519.h"

#include <algorithm>
#include <string>

namespace FeedSignature {

namespace {
QByteArrayView view(const char *text) {
  return QByteArrayView(text, qsizetype(std::char_traits<char>::length(text)));
}

// The document as it stands before its signature: its last line ended.
QByteArray ended(QByteArrayView body) {
  QByteArray document = body.toByteArray();
  if (!document.isEmpty() && !document.endsWith('\n'))
    document += '\n';
  return document;
}
} // namespace

Sealed split(QByteArrayView feed) {
  const QByteArrayView start = view(TrailerStart);
  const QByteArrayView end = view(TrailerEnd);
  QByteArrayView rest = feed;
  // Only one final line break is allowed: a feed ending in two no longer ends with the comment's
  // end and reads as unsigned.
  if (rest.endsWith('\n'))
    rest.chop(1);
  if (!rest.endsWith(end))
    return {UpdateError::UnsignedFeed, {}, {}, {}};
  const qsizetype at = rest.lastIndexOf(start);
  // The comment stands on the last line, alone, after the document.
  if (at < 0 || (at > 0 && rest[at - 1] != '\n') || rest.indexOf('\n', at) >= 0)
    return {UpdateError::UnsignedFeed, {}, {}, {}};
  // A line where the start and end markers share their one space is shorter than both together and
  // has no room for a signature.
  if (rest.size() - at < start.size() + end.size())
    return {UpdateError::MalformedFeedSignature, {}, {}, {}};
  const QByteArrayView encoded =
      rest.sliced(at + start.size(), rest.size() - at - start.size() - end.size());
  const QString signature = QString::fromLatin1(encoded);
  std::optional<QByteArray> bytes = Ed25519::decode(signature, Ed25519::SignatureSize);
  if (!bytes)
    return {UpdateError::MalformedFeedSignature, {}, {}, {}};
  // The body keeps the line break ending the document's last line and points into `feed`, which
  // must outlive it.
  return {std::nullopt, feed.first(at), signature, *std::move(bytes)};
}

QByteArray message(QByteArrayView body) {
  return view(Context).toByteArray() + ended(body);
}

std::optional<QByteArrayView> bodyOf(QByteArrayView message) {
  if (!message.startsWith(view(Context)))
    return std::nullopt;
  return message.sliced(view(Context).size());
}

QByteArray seal(QByteArrayView body, const QString &signature) {
  return ended(body) + TrailerStart + signature.toLatin1() + TrailerEnd + '\n';
}

} // namespace FeedSignature

ParsedAppcast openFeed(QByteArrayView feed, QByteArrayView publicKey, const QDateTime &now,
                       QStringView os) {
  const FeedSignature::Sealed sealed = FeedSignature::split(feed);
  if (sealed.error)
    return {sealed.error, {}};
  if (!Ed25519::verify(publicKey, sealed.signatureBytes, FeedSignature::message(sealed.body)))
    return {UpdateError::BadFeedSignature, {}};
  ParsedAppcast parsed = parseAppcast(sealed.body, os);
  if (parsed.error)
    return parsed;
  const Appcast &appcast = parsed.appcast;
  if (!appcast.published.isValid() || !appcast.expires.isValid() ||
      appcast.expires <= appcast.published)
    return {UpdateError::MalformedFeed, {}};
  // A feed claiming an expiry two years after publication is still taken for only 366 days; a
  // `now` equal to the end already counts as expired.
  const QDateTime end = std::min(appcast.expires, appcast.published.addDays(FeedAge::MostDays));
  if (now >= end)
    return {UpdateError::FeedExpired, {}};
  return parsed;
}
