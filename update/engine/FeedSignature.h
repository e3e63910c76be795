#pragma once

#include "update/engine/AppcastParser.h"
#include "update/engine/UpdateError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// A feed is signed as a whole, with the key that signs the archives. The
// signature travels in the feed itself, as one comment after the document:
// one file to publish and to mirror, so a feed and its signature can never
// be served apart, and a reader that knows nothing of it still reads the
// same appcast. What is signed is a context line followed by every byte
// before that comment: no canonical form, no byte the program reads unsigned.
namespace FeedSignature {
// Set apart from the archives' signatures: a feed's can never pass for one.
inline constexpr char Context[] = "skirmora feed, signed with Ed25519\n";
inline constexpr char TrailerStart[] = "<!-- skirmora-feed-signature ";
inline constexpr char TrailerEnd[] = " -->";

struct Sealed {
  std::optional<UpdateError> error; // UnsignedFeed or MalformedFeedSignature
  QByteArrayView body;              // the signed document
  QString signature;                // base64 of the 64 bytes, as written
  QByteArray signatureBytes;        // the 64 bytes, decoded once
};

// Finds the signature at the end of `feed`: the last line must be the
// signature comment (a final line break allowed), and nothing may follow it.
Sealed split(QByteArrayView feed);
// What the key signs for `body`: the context, then the body with its last
// line ended, as the published feed holds it.
QByteArray message(QByteArrayView body);
// The body that `message` was made of; empty when it does not begin with the
// context.
std::optional<QByteArrayView> bodyOf(QByteArrayView message);
// The feed as published: the body with its last line ended, then the
// signature's line.
QByteArray seal(QByteArrayView body, const QString &signature);
} // namespace FeedSignature

// How long a feed may be used after it was signed.
namespace FeedAge {
constexpr int DefaultDays = 30;
// Whatever a feed says, the program takes it for no longer than this.
constexpr int MostDays = 366;
} // namespace FeedAge

// Reads a published feed as the program takes it: signed by `publicKey`
// (UnsignedFeed, MalformedFeedSignature, BadFeedSignature), then read as an
// appcast (the parser's refusals), then dated (MalformedFeed without a
// publication time and a later expiry) and not expired at `now`
// (FeedExpired).
ParsedAppcast openFeed(QByteArrayView feed, QByteArrayView publicKey, const QDateTime &now,
                       QStringView os = ThisSystem);
