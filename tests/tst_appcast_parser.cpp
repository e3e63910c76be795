/*
 * Tests the update engine's handling of a published feed. Feed times must follow one strict UTC
 * form, and a signed feed is split into its document and a trailing signature line. openFeed
 * checks that signature and the feed's validity window. The appcast items are parsed, and
 * malformed or DOCTYPE-bearing documents are refused. Versions are ordered, and the newest item
 * for the running system is chosen. initTestCase makes one key pair through the update-sign script
 * before any slot runs, and the signing tests share its public key and FeedSigner; the
 * anonymous-namespace helpers assemble feed XML from item snippets.
 */
#include "support/FeedSigner.h"
#include "update/engine/AppcastParser.h"
#include "update/engine/Ed25519.h"
#include "update/engine/FeedSignature.h"
#include "update/engine/VersionOrder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Wraps item XML in an RSS 2.0 channel titled Skirmora; prefix and uri bind the appcast namespace,
// but item() always writes "sparkle:", so binding "sparkle" to another address moves the items'
// version elements out of the appcast namespace.
QByteArray feed(const QByteArray &items, const QByteArray &prefix = "sparkle",
                const QByteArray &uri = AppcastNamespace) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\" xmlns:" + prefix +
         "=\"" + uri + "\"><channel><title>Skirmora</title>" + items + "</channel></rss>";
}

// The version appears twice: as the title, prefixed "v" (which chooseUpdate tests compare
// against), and as sparkle:version; enclosureExtra is spliced into the enclosure's attributes,
// e.g. sparkle:os, after a fixed url and length 10.
QByteArray item(const QByteArray &version, const QByteArray &enclosureExtra = {}) {
  return "<item><title>v" + version + "</title><sparkle:version>" + version +
         "</sparkle:version><enclosure url=\"https://example.org/a.tar.gz\" length=\"10\" " +
         enclosureExtra + "/></item>";
}

// 64 bytes encode to 88 Base64 characters ending in "=="; rows cut it to 84 characters or drop the
// two padding characters to make malformed signatures, while split only checks the form, never the
// bytes.
const QByteArray Signature = QByteArray(64, '\x5a').toBase64();

// No line breaks are added around the markers; each row adds exactly the breaks it tests.
QByteArray trailer(const QByteArray &signature) {
  return QByteArray(FeedSignature::TrailerStart) + signature + FeedSignature::TrailerEnd;
}

// An unreadable text gives an invalid QDateTime, which the time checks then compare against.
QDateTime utc(const char *text) {
  return readFeedTime(QString::fromLatin1(text));
}

} // namespace

// The key folder, signer and public key are filled once in initTestCase and shared by every slot
// that signs or opens a feed.
class TstAppcastParser : public QObject {
  Q_OBJECT
  QTemporaryDir keys;
  // Null until initTestCase builds it from the generated private key file.
  std::unique_ptr<FeedSigner> signer;
  // Raw key bytes, PublicKeySize long, handed to openFeed as the verifying key.
  QByteArray publicKey;

  // One item, version 1.10.0, after the channel's publication and expiry block from feedDates;
  // both times must be in readFeedTime's form or they come out invalid.
  QByteArray datedFeed(const char *published, const char *expires) const {
    return feed(feedDates(utc(published), utc(expires)) + item("1.10.0"));
  }

private slots:
  // Qt Test runs this before all other slots, and a failure here skips them all, since they need
  // the key.
  void initTestCase() {
    QVERIFY(keys.isValid());
    const QString key = keys.filePath(QStringLiteral("key.pem"));
    QProcess keygen;
    // SKIRMORA_SOURCE_SCRIPTS is a string literal joined to the script name at compile time; the
    // script writes the private key to key.pem.
    keygen.start(QStringLiteral(SKIRMORA_SOURCE_SCRIPTS "/update-sign"),
                 {QStringLiteral("keygen"), key});
    // Waits up to 30000 ms; a timeout or a nonzero exit both fail.
    QVERIFY(keygen.waitForFinished(30000) && keygen.exitCode() == 0);
    // The standard output, trimmed of its line break, is read as the encoded public key.
    publicKey = *Ed25519::decode(QString::fromLatin1(keygen.readAllStandardOutput().trimmed()),
                                 Ed25519::PublicKeySize);
    signer = std::make_unique<FeedSigner>(key);
    QVERIFY(signer->valid());
  }

  // A time of the feed is written one way only.
  void feedTimes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Only the form YYYY-MM-DDTHH:MM:SSZ is accepted; the rows below each break one part of it.
    QTest::newRow("UTC to the second") << "2026-12-14T04:00:00Z" << true;
    QTest::newRow("leap day") << "2028-02-29T23:59:59Z" << true;
    QTest::newRow("an offset") << "2026-12-14T04:00:00+00:00" << false;
    QTest::newRow("no zone") << "2026-12-14T04:00:00" << false;
    QTest::newRow("a space for the T") << "2026-12-14 04:00:00Z" << false;
    QTest::newRow("fractions") << "2026-12-14T04:00:00.5Z" << false;
    // Fields in range one by one but not a calendar date, like 30 February, are refused, while 29
    // February of 2028 above is accepted.
    QTest::newRow("no such day") << "2026-02-30T00:00:00Z" << false;
    QTest::newRow("hour 24") << "2026-12-14T24:00:00Z" << false;
    QTest::newRow("second 60") << "2026-12-14T04:00:60Z" << false;
    QTest::newRow("one-digit month") << "2026-1-14T04:00:00ZZ" << false;
    QTest::newRow("signed fields") << "2026-+1-14T04:00:00Z" << false;
    QTest::newRow("other digits") << QString::fromUtf16(u"\uff12026-12-14T04:00:00Z") << false;
    QTest::newRow("empty") << "" << false;
  }
  // For accepted texts the result must be in UTC and feedTime must write back the same text, so
  // reading and writing round-trip exactly.
  void feedTimes() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const QDateTime time = readFeedTime(text);
    QCOMPARE(time.isValid(), valid);
    if (valid) {
      QCOMPARE(time.timeSpec(), Qt::UTC);
      QCOMPARE(feedTime(time), text);
    }
  }

  // Where the signature is looked for: the last line, alone, and nothing
  // after it.
  void feedSignatureIsTheLastLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error"); // -1: found
    QTest::addColumn<QByteArray>("body");
    // The document ends in a line break, so a trailer appended directly starts its own line.
    const QByteArray doc = feed(item("1.0.0")) + "\n";
    const int none = -1;
    const int unsigned_ = int(UpdateError::UnsignedFeed);
    const int malformed = int(UpdateError::MalformedFeedSignature);
    // The expected body keeps the document's final line break and drops the trailer and any break
    // after it.
    QTest::newRow("signed") << doc + trailer(Signature) + "\n" << none << doc;
    QTest::newRow("no final line break") << doc + trailer(Signature) << none << doc;
    QTest::newRow("not signed") << doc << unsigned_ << QByteArray();
    QTest::newRow("empty") << QByteArray() << unsigned_ << QByteArray();
    // A trailer with nothing before it still splits, giving an empty body.
    QTest::newRow("only the signature") << trailer(Signature) << none << QByteArray();
    // chopped(1) removes the document's line break, so the trailer shares the last line and no
    // signature is found.
    QTest::newRow("on the document's line")
        << doc.chopped(1) + trailer(Signature) << unsigned_ << QByteArray();
    QTest::newRow("a line after it") << doc + trailer(Signature) + "\n\n"
                                     << unsigned_ << QByteArray();
    QTest::newRow("a comment after it") << doc + trailer(Signature) + "\n<!-- x -->\n"
                                        << unsigned_ << QByteArray();
    // The "\r" before the break is something after the signature, so the line is not the trailer.
    QTest::newRow("carriage return") << doc + trailer(Signature) + "\r\n"
                                     << unsigned_ << QByteArray();
    // 84 of the 88 characters, or 86 without the "==" below, are both refused as malformed rather
    // than unsigned.
    QTest::newRow("short signature")
        << doc + trailer(Signature.left(84)) << malformed << QByteArray();
    QTest::newRow("signature without padding")
        << doc + trailer(Signature.chopped(2)) << malformed << QByteArray();
    QTest::newRow("blank inside") << doc + trailer(Signature.left(40) + " " + Signature.mid(41))
                                  << malformed << QByteArray();
    QTest::newRow("no signature at all")
        << doc + FeedSignature::TrailerStart + FeedSignature::TrailerEnd << malformed
        << QByteArray();
    QTest::newRow("start and end overlap")
        << doc + "<!-- skirmora-feed-signature -->" << malformed << QByteArray();
    // A trailer of 1 << 20 characters is refused as malformed; the test expects a signature error,
    // not a read of the whole run as a key.
    QTest::newRow("huge signature")
        << doc + trailer(QByteArray(1 << 20, 'A')) << malformed << QByteArray();
    // Only the very last line is the trailer; the earlier trailer and its line break stay part of
    // the signed body.
    QTest::newRow("two signatures: the last counts")
        << doc + trailer(Signature) + "\n" + trailer(Signature) << none
        << doc + trailer(Signature) + "\n";
  }
  void feedSignatureIsTheLastLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(QByteArray, body);
    const FeedSignature::Sealed sealed = FeedSignature::split(bytes);
    // An absent error maps to -1 to match the column's convention.
    QCOMPARE(sealed.error ? int(*sealed.error) : -1, error);
    QCOMPARE(sealed.body.toByteArray(), body);
    if (!sealed.error)
      QCOMPARE(sealed.signature, QString::fromLatin1(Signature));
  }

  // A signed feed reads as its document; a reader that knows nothing of the
  // signature reads the same appcast.
  void aSignedFeedIsReadAsItsDocument() {
    const QByteArray doc = datedFeed("2026-12-01T00:00:00Z", "2026-12-31T00:00:00Z");
    const QByteArray published = signer->sign(doc);
    // The check time lies between publication and expiry, so the signature and the dates both
    // pass.
    const ParsedAppcast opened = openFeed(published, publicKey, utc("2026-12-14T04:00:00Z"));
    QVERIFY(!opened.error);
    QCOMPARE(opened.appcast.published, utc("2026-12-01T00:00:00Z"));
    QCOMPARE(opened.appcast.expires, utc("2026-12-31T00:00:00Z"));
    QCOMPARE(opened.appcast.items.size(), 1);
    // The signed bytes, trailer included, still parse as a plain appcast, so a reader unaware of
    // signing gets the same items.
    const ParsedAppcast plain = parseAppcast(published);
    QVERIFY(!plain.error);
    QCOMPARE(plain.appcast.items.first().version, QStringLiteral("1.10.0"));
    // message(doc) yields bytes whose body is the document plus one line break, the same break
    // split keeps; a bare document has no body at all.
    QCOMPARE(FeedSignature::bodyOf(FeedSignature::message(doc))->toByteArray(), doc + "\n");
    QVERIFY(!FeedSignature::bodyOf(doc));
  }

  // Its age is bounded: the feed's own expiry, and never more than the
  // program takes whatever the feed says.
  void aFeedIsUsedOnlyWhileItIsValid_data() {
    QTest::addColumn<QByteArray>("published");
    QTest::addColumn<QByteArray>("expires");
    QTest::addColumn<QByteArray>("now");
    QTest::addColumn<int>("error"); // -1: read
    const int expired = int(UpdateError::FeedExpired);
    const int malformed = int(UpdateError::MalformedFeed);
    QTest::newRow("within") << QByteArray("2026-12-01T00:00:00Z")
                            << QByteArray("2026-12-31T00:00:00Z")
                            << QByteArray("2026-12-30T23:59:59Z") << -1;
    // Expiry is exclusive: a check at exactly the expiry time is already expired.
    QTest::newRow("at its expiry")
        << QByteArray("2026-12-01T00:00:00Z") << QByteArray("2026-12-31T00:00:00Z")
        << QByteArray("2026-12-31T00:00:00Z") << expired;
    QTest::newRow("a year after") << QByteArray("2026-12-01T00:00:00Z")
                                  << QByteArray("2026-12-31T00:00:00Z")
                                  << QByteArray("2027-12-31T00:00:00Z") << expired;
    // A clock earlier than the publication time is not refused.
    QTest::newRow("a clock behind the publication")
        << QByteArray("2026-12-01T00:00:00Z") << QByteArray("2026-12-31T00:00:00Z")
        << QByteArray("2026-11-30T00:00:00Z") << -1;
    // The stated ten-year expiry is not honoured in full: two years after publication the feed
    // counts as expired regardless.
    QTest::newRow("valid for ten years, two years on")
        << QByteArray("2026-12-01T00:00:00Z") << QByteArray("2036-12-01T00:00:00Z")
        << QByteArray("2028-12-01T00:00:00Z") << expired;
    // Dates in the wrong order make the feed malformed rather than expired, whatever the current
    // time.
    QTest::newRow("expiry before publication")
        << QByteArray("2026-12-31T00:00:00Z") << QByteArray("2026-12-01T00:00:00Z")
        << QByteArray("2026-12-14T00:00:00Z") << malformed;
  }
  void aFeedIsUsedOnlyWhileItIsValid() {
    QFETCH(QByteArray, published);
    QFETCH(QByteArray, expires);
    QFETCH(QByteArray, now);
    QFETCH(int, error);
    const ParsedAppcast opened =
        openFeed(signer->sign(datedFeed(published.constData(), expires.constData())), publicKey,
                 utc(now.constData()));
    QCOMPARE(opened.error ? int(*opened.error) : -1, error);
    // Any error leaves the appcast without items, so a refused feed offers nothing to install.
    QCOMPARE(opened.appcast.items.isEmpty(), error != -1);
  }

  // A signed feed whose document changed by one byte, in any place, is
  // refused before it is read.
  void everyByteIsSigned() {
    const QByteArray published =
        signer->sign(datedFeed("2026-12-01T00:00:00Z", "2026-12-31T00:00:00Z"));
    // Only the document's bytes are changed; the trailer is left intact.
    const qsizetype bodySize = FeedSignature::split(published).body.size();
    // The last byte ends the line before the signature: without it there is none.
    for (qsizetype at = 0; at < bodySize - 1; at += 7) {
      QByteArray changed = published;
      // XOR 0x20 flips one bit; stepping by 7 samples bytes across the whole document, and every
      // one must fail the signature check, not reach the parser.
      changed[at] = char(changed[at] ^ 0x20);
      const ParsedAppcast opened = openFeed(changed, publicKey, utc("2026-12-14T00:00:00Z"));
      // The failure message names the changed offset.
      QVERIFY2(opened.error == UpdateError::BadFeedSignature, qPrintable(QString::number(at)));
    }
  }

  void readsEveryField() {
    // The prefix is the feed's choice; only the namespace address counts.
    const QByteArray bytes =
        feed("<item><title>Skirmora 1.3</title>"
             "<sp:version>1.3.0.12</sp:version>"
             "<sp:shortVersionString>1.3</sp:shortVersionString>"
             "<sp:releaseNotesLink>https://example.org/notes.html</sp:releaseNotesLink>"
             "<description><![CDATA[<p>New & better</p>]]></description>"
             "<pubDate>Mon, 02 Jun 2025 10:00:00 +0000</pubDate>"
             "<enclosure url=\"https://example.org/skirmora-1.3.tar.gz\" length=\"4096\" "
             "type=\"application/octet-stream\" sp:edSignature=\"AAAA\" sp:os=\"linux\"/>"
             "</item>",
             "sp");
    // The enclosure's attributes use the feed's own "sp" prefix and still resolve, because the
    // namespace URI matches.
    const ParsedAppcast parsed = parseAppcast(bytes);
    QVERIFY(!parsed.error);
    QCOMPARE(parsed.appcast.title, QStringLiteral("Skirmora"));
    QCOMPARE(parsed.appcast.items.size(), 1);
    const AppcastItem &i = parsed.appcast.items[0];
    QCOMPARE(i.title, QStringLiteral("Skirmora 1.3"));
    QCOMPARE(i.version, QStringLiteral("1.3.0.12"));
    QCOMPARE(i.displayVersion, QStringLiteral("1.3"));
    QCOMPARE(i.releaseNotesLink, QStringLiteral("https://example.org/notes.html"));
    // CDATA content is kept as raw text, markup and ampersand included; the pubDate below is kept
    // as a string, not parsed to a time.
    QCOMPARE(i.description, QStringLiteral("<p>New & better</p>"));
    QCOMPARE(i.pubDate, QStringLiteral("Mon, 02 Jun 2025 10:00:00 +0000"));
    QCOMPARE(i.enclosureUrl, QStringLiteral("https://example.org/skirmora-1.3.tar.gz"));
    QCOMPARE(i.length, 4096);
    QCOMPARE(i.type, QStringLiteral("application/octet-stream"));
    QCOMPARE(i.edSignature, QStringLiteral("AAAA"));
    QCOMPARE(i.os, QStringLiteral("linux"));
  }

  // The version and short version may come as enclosure attributes instead of child elements.
  void versionMayLiveOnTheEnclosure() {
    const ParsedAppcast parsed = parseAppcast(
        feed("<item><enclosure url=\"https://example.org/a\" length=\"x\" "
             "sparkle:version=\"2.0.1\" sparkle:shortVersionString=\"2.0.1 beta\"/></item>"));
    QVERIFY(!parsed.error);
    QCOMPARE(parsed.appcast.items[0].version, QStringLiteral("2.0.1"));
    // shownVersion gives the short version string here, not the version.
    QCOMPARE(parsed.appcast.items[0].shownVersion(), QStringLiteral("2.0.1 beta"));
    QCOMPARE(parsed.appcast.items[0].length, -1); // unreadable, not guessed
  }

  void refusals_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<UpdateError>("error");
    // Every DOCTYPE is refused as DocumentType, whether it declares an external entity, nested
    // expansions, or nothing at all.
    QTest::newRow("external entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM "
                      "\"file:///etc/passwd\">]><rss><channel><title>&x;</title></channel></rss>")
        << UpdateError::DocumentType;
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
                      "\"&b;&b;&b;&b;&b;&b;&b;\">]>"
                      "<rss><channel><title>&c;</title></channel></rss>")
        << UpdateError::DocumentType;
    QTest::newRow("bare doctype") << QByteArray("<!DOCTYPE rss><rss><channel/></rss>")
                                  << UpdateError::DocumentType;
    // The publication and expiry block, repeated or edited in the rows below to break it.
    const QByteArray time = feedDates(utc("2026-12-01T00:00:00Z"), utc("2026-12-31T00:00:00Z"));
    QTest::newRow("dated twice") << feed(time + time + item("1.0.0")) << UpdateError::MalformedFeed;
    QTest::newRow("expiry not a time")
        << feed(QByteArray(time).replace("2026-12-31T00:00:00Z", "in a month") + item("1.0.0"))
        << UpdateError::MalformedFeed;
    QTest::newRow("empty expiry") << feed(QByteArray(time).replace("2026-12-31T00:00:00Z", "") +
                                          item("1.0.0"))
                                  << UpdateError::MalformedFeed;
    // With no DOCTYPE, an entity not built into XML makes the document malformed, not
    // DocumentType.
    QTest::newRow("undeclared entity")
        << feed("<item><title>&nbsp;</title></item>") << UpdateError::MalformedFeed;
    // Cutting the last seven bytes, "></rss>", leaves the channel's end tag unfinished and rss
    // unclosed.
    QTest::newRow("unclosed element")
        << feed(item("1.0.0")).chopped(7) << UpdateError::MalformedFeed;
    QTest::newRow("not xml") << QByteArray("Not found") << UpdateError::MalformedFeed;
    QTest::newRow("empty") << QByteArray() << UpdateError::MalformedFeed;
    QTest::newRow("other root") << QByteArray("<feed><channel/></feed>")
                                << UpdateError::MalformedFeed;
    // The root must be rss with no namespace; the same local name under another URI is refused.
    QTest::newRow("rss in a namespace")
        << QByteArray("<rss xmlns=\"http://example.org/\"><channel/></rss>")
        << UpdateError::MalformedFeed;
    QTest::newRow("no channel") << QByteArray("<rss version=\"2.0\"></rss>")
                                << UpdateError::MalformedFeed;
    QTest::newRow("two roots") << feed(item("1.0.0")) + "<rss/>" << UpdateError::MalformedFeed;
    // The document itself is well formed, but no item element is found in the appcast namespace,
    // so the item, not the feed, is refused.
    QTest::newRow("prefix bound to another namespace")
        << feed(item("1.0.0"), "sparkle", "http://example.org/not-appcast")
        << UpdateError::MalformedItem;
    QTest::newRow("no version") << feed("<item><enclosure url=\"https://e.org/a\"/></item>")
                                << UpdateError::MalformedItem;
    QTest::newRow("version with letters") << feed(item("1.2b")) << UpdateError::MalformedItem;
    // "LINUX" counts as this system here, so its bad version is refused, unlike another system's
    // item, which is skipped.
    QTest::newRow("version with letters, for this system")
        << feed(item("1.2b", "sparkle:os=\"LINUX\"")) << UpdateError::MalformedItem;
    // At most four numeric fields are allowed; five make the item malformed.
    QTest::newRow("five fields") << feed(item("1.2.3.4.5")) << UpdateError::MalformedItem;
    QTest::newRow("no enclosure") << feed("<item><sparkle:version>1.0.0</sparkle:version></item>")
                                  << UpdateError::MalformedItem;
  }
  void refusals() {
    QFETCH(QByteArray, bytes);
    QFETCH(UpdateError, error);
    const ParsedAppcast parsed = parseAppcast(bytes);
    QVERIFY(parsed.error.has_value());
    QCOMPARE(*parsed.error, error);
    // A refusal of any kind leaves no items.
    QVERIFY(parsed.appcast.items.isEmpty());
  }

  void versionOrder_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("1.10.0 > 1.9.9") << "1.10.0"
                                    << "1.9.9" << 1;
    QTest::newRow("2.0.0 > 1.10.0") << "2.0.0"
                                    << "1.10.0" << 1;
    QTest::newRow("equal") << "1.2.3"
                           << "1.2.3" << 0;
    // Missing trailing fields count as zero, so 1.2 equals 1.2.0.0.
    QTest::newRow("missing field counts 0") << "1.2"
                                            << "1.2.0.0" << 0;
    QTest::newRow("build breaks the tie") << "1.2.3.4"
                                          << "1.2.3.3" << 1;
    QTest::newRow("older") << "0.9.9.99"
                           << "1.0.0" << -1;
  }
  void versionOrder() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(compareVersions(versionFields(a), versionFields(b)), order);
    // Swapping the arguments must negate the result, so the order is antisymmetric.
    QCOMPARE(compareVersions(versionFields(b), versionFields(a)), -order);
  }

  void choosesTheNewestForThisSystem_data() {
    QTest::addColumn<QList<int>>("running");
    QTest::addColumn<QString>("chosen"); // empty: none
    QTest::addColumn<bool>("anyForSystem");
    QTest::newRow("older program") << QList<int>{1, 2, 0, 1} << "v1.10.0.1" << true;
    QTest::newRow("same version, older build") << QList<int>{1, 10, 0, 0} << "v1.10.0.1" << true;
    // Equal to the running version gives no update, yet anyForSystem stays true, telling up to
    // date apart from having nothing.
    QTest::newRow("same version and build") << QList<int>{1, 10, 0, 1} << "" << true;
    QTest::newRow("newer program") << QList<int>{3, 0, 0, 0} << "" << true;
  }
  void choosesTheNewestForThisSystem() {
    QFETCH(QList<int>, running);
    QFETCH(QString, chosen);
    QFETCH(bool, anyForSystem);
    // Items without sparkle:os count for this system; the windows 9.0.0 item must never win,
    // though it is the highest version.
    const ParsedAppcast parsed =
        parseAppcast(feed(item("1.9.9") + item("1.10.0.1", "sparkle:os=\"linux\"") +
                          item("1.10.0.1", "sparkle:os=\"Linux\"") + item("1.0.0") +
                          item("9.0.0", "sparkle:os=\"windows\"")));
    QVERIFY(!parsed.error);
    // The running version is given as four integers, as versionFields produces them.
    const UpdateChoice choice = chooseUpdate(parsed.appcast, running, QStringLiteral("linux"));
    QCOMPARE(choice.anyForSystem, anyForSystem);
    QCOMPARE(choice.newest ? choice.newest->title : QString(), chosen);
    if (choice.newest) // of two equal versions, the first in the feed
      QCOMPARE(choice.newest->os, QStringLiteral("linux"));
  }

  // Another system's item is not this program's to judge: whatever it holds,
  // it is left out and the rest of the feed still counts.
  void anotherSystemsItemIsSkippedWhateverItHolds_data() {
    QTest::addColumn<QByteArray>("other");
    QTest::newRow("word for a version") << item("nightly", "sparkle:os=\"windows\"");
    QTest::newRow("five fields") << item("1.2.3.4.5", "sparkle:os=\"macos\"");
    QTest::newRow("huge number") << item("99999999999999999999", "sparkle:os=\"windows\"");
    QTest::newRow("no version") << QByteArray(
        "<item><enclosure url=\"https://e.org/a\" sparkle:os=\"windows\"/></item>");
    QTest::newRow("no address") << QByteArray(
        "<item><sparkle:version>x</sparkle:version><enclosure length=\"-5\" "
        "sparkle:os=\"windows\" sparkle:edSignature=\"!!\"/></item>");
    QTest::newRow("odd system name") << item("v2", "sparkle:os=\"\u00e9\u00e9 \"");
  }
  void anotherSystemsItemIsSkippedWhateverItHolds() {
    QFETCH(QByteArray, other);
    const ParsedAppcast parsed =
        parseAppcast(feed(item("1.9.9") + other + item("1.10.0.1", "sparkle:os=\"linux\"")));
    QVERIFY(!parsed.error);
    // Of three items, the other system's is dropped at parse time, leaving two.
    QCOMPARE(parsed.appcast.items.size(), 2);
    const UpdateChoice choice = chooseUpdate(parsed.appcast, {1, 2, 0, 0}, QStringLiteral("linux"));
    QVERIFY(choice.anyForSystem);
    QCOMPARE(choice.newest ? choice.newest->title : QString(), QStringLiteral("v1.10.0.1"));
  }

  // A feed holding only another system's items still parses without error, but chooseUpdate
  // reports nothing for this system and no choice.
  void itemsOnlyForAnotherSystem() {
    const ParsedAppcast parsed = parseAppcast(feed(item("9.0.0", "sparkle:os=\"windows\"")));
    QVERIFY(!parsed.error);
    const UpdateChoice choice = chooseUpdate(parsed.appcast, {1, 0, 0, 1}, QStringLiteral("linux"));
    QVERIFY(!choice.anyForSystem);
    QVERIFY(!choice.newest);
  }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstAppcastParser)
#include "tst_appcast_parser.moc"
