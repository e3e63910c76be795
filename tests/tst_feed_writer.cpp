/*
 * Tests that FeedWriter builds, dates and reopens update feeds that the program's own appcast
 * parser reads back as written. Each test grows a feed from nothing by chaining addRelease calls,
 * each taking the previous call's feed, then checks the result with parseAppcast and, in one case,
 * chooseUpdate. Dating sets a published time and an expiry some days later. documentOf takes a
 * published, possibly signed, feed back to its document and checks it against a public key. Two
 * signing keys are made by an external script once per run in initTestCase, and the signing rows
 * depend on that having worked.
 */
#include "release/FeedWriter.h"
#include "support/FeedSigner.h"
#include "update/engine/AppcastParser.h"
#include "update/engine/Ed25519.h"
#include "update/engine/FeedSignature.h"
#include "update/engine/VersionOrder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Registered so that a whole AppcastItem can be a QTest data column in
// refusesWhatTheProgramWouldNotTake.
Q_DECLARE_METATYPE(AppcastItem)

namespace {

// Base64 of 64 identical bytes, the size of an Ed25519 signature. Items carrying it pass
// addRelease, and it is compared back unchanged after parsing.
const QString Signature = QString::fromLatin1(QByteArray(64, '\x5a').toBase64());

AppcastItem release(const QString &version, const QString &display) {
  AppcastItem item;
  item.title = QStringLiteral("Skirmora ") + display;
  item.version = version;
  item.displayVersion = display;
  item.pubDate = QStringLiteral("Sun, 13 Dec 2026 12:00:00 +0000");
  item.releaseNotesLink = QStringLiteral("https://games.example/notes/") + display + ".html";
  item.enclosureUrl =
      QStringLiteral("https://games.example/skirmora-") + display + "-linux-x86_64.tar.gz";
  item.length = 4242;
  item.edSignature = Signature;
  item.os = QStringLiteral("linux");
  return item;
}

// Item versions in the order the parser returns them, so tests can check that the newest comes
// first.
QStringList versionsOf(const QByteArray &feed) {
  QStringList out;
  for (const AppcastItem &item : parseAppcast(feed).appcast.items)
    out << item.version;
  return out;
}

// A key made by the maintainer's script, and its public half.
struct Key {
  // Null when the key script failed; initTestCase checks this before any signing test uses it.
  std::unique_ptr<FeedSigner> signer;
  QByteArray publicKey;
};
// Runs the update-sign script with keygen and the file path, then builds a FeedSigner from that
// same file. The public key is the trimmed standard output, decoded and checked for PublicKeySize.
// On a timeout after 30 s or a nonzero exit, it returns an empty Key with no signer. A public key
// that fails to decode becomes an empty array.
Key makeKey(const QString &file) {
  QProcess keygen;
  keygen.start(QStringLiteral(SKIRMORA_SOURCE_SCRIPTS "/update-sign"),
               {QStringLiteral("keygen"), file});
  if (!keygen.waitForFinished(30000) || keygen.exitCode() != 0)
    return {};
  const auto key = Ed25519::decode(QString::fromLatin1(keygen.readAllStandardOutput().trimmed()),
                                   Ed25519::PublicKeySize);
  return {std::make_unique<FeedSigner>(file), key.value_or(QByteArray())};
}

// The signing moment carries 600 milliseconds; the dated feed reads back whole seconds, so the
// writer drops them.
const QDateTime Signed(QDate(2026, 12, 14), QTime(4, 0, 0, 600), Qt::UTC);

} // namespace

class TstFeedWriter : public QObject {
  Q_OBJECT
  QTemporaryDir keys;
  Key key;
  Key other;

private slots:
  // Runs before any data function, which matters because the signed-feed rows call both signers
  // while they are built. If either script run failed, this check stops the remaining tests.
  void initTestCase() {
    QVERIFY(keys.isValid());
    key = makeKey(keys.filePath(QStringLiteral("key.pem")));
    other = makeKey(keys.filePath(QStringLiteral("other.pem")));
    QVERIFY(key.signer && key.signer->valid() && other.signer && other.signer->valid());
  }

  // Dating renews the feed's age and keeps its releases as they were.
  void datingRenewsTheAgeAndKeepsTheReleases() {
    QByteArray feed = FeedWriter::addRelease({}, release("1.0.0.1", "1.0.0")).feed;
    feed = FeedWriter::addRelease(feed, release("1.0.1.2", "1.0.1")).feed;
    // Dated for 30 days: published is the signing time cut to 04:00:00, and it expires 30 days
    // later at the same hour.
    const FeedWriter::Result dated = FeedWriter::date(feed, Signed, 30);
    QVERIFY2(dated.ok(), qPrintable(dated.error));
    const ParsedAppcast parsed = parseAppcast(dated.feed);
    QVERIFY(!parsed.error);
    QCOMPARE(parsed.appcast.published, QDateTime(QDate(2026, 12, 14), QTime(4, 0), Qt::UTC));
    QCOMPARE(parsed.appcast.expires, QDateTime(QDate(2027, 1, 13), QTime(4, 0), Qt::UTC));
    QCOMPARE(versionsOf(dated.feed), QStringList({"1.0.1.2", "1.0.0.1"}));
    // Dated again later: the new dates, the same releases.
    const FeedWriter::Result again = FeedWriter::date(dated.feed, Signed.addDays(20), 7);
    QVERIFY2(again.ok(), qPrintable(again.error));
    QCOMPARE(parseAppcast(again.feed).appcast.expires,
             QDateTime(QDate(2027, 1, 10), QTime(4, 0), Qt::UTC));
    QCOMPARE(versionsOf(again.feed), versionsOf(dated.feed));
    // A release added to a dated feed keeps the feed readable.
    const FeedWriter::Result added =
        FeedWriter::addRelease(again.feed, release("1.1.0.3", "1.1.0"));
    QVERIFY2(added.ok(), qPrintable(added.error));
  }

  // Days are accepted from 1 through FeedAge::MostDays inclusive; zero, negatives and MostDays + 1
  // are refused.
  void datingIsBounded_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("ok");
    QTest::newRow("a day") << 1 << true;
    QTest::newRow("the most") << FeedAge::MostDays << true;
    QTest::newRow("none") << 0 << false;
    QTest::newRow("negative") << -30 << false;
    QTest::newRow("more than the program takes") << FeedAge::MostDays + 1 << false;
  }
  void datingIsBounded() {
    QFETCH(int, days);
    QFETCH(bool, ok);
    const QByteArray feed = FeedWriter::addRelease({}, release("1.0.0.1", "1.0.0")).feed;
    QCOMPARE(FeedWriter::date(feed, Signed, days).ok(), ok);
    // A feed without a release is nothing to sign.
    QVERIFY(!FeedWriter::date(FeedWriter::write({}), Signed, 30).ok());
  }

  // The published feed is taken back only when it is this key's and
  // unchanged; an unsigned feed is the one from before feeds were signed.
  void thePublishedFeedIsTakenBackOnlyAsSigned_data() {
    QTest::addColumn<QByteArray>("published");
    QTest::addColumn<bool>("ok");
    // A dated one-release feed built once here; every row below is a variant of it.
    const QByteArray feed =
        FeedWriter::date(FeedWriter::addRelease({}, release("1.0.0.1", "1.0.0")).feed, Signed, 30)
            .feed;
    QTest::newRow("signed by this key") << key.signer->sign(feed) << true;
    QTest::newRow("unsigned") << feed << true;
    // Correctly signed, but by a key other than the one documentOf is given in the test.
    QTest::newRow("signed by another key") << other.signer->sign(feed) << false;
    // Signed first, then the item title edited, so the signature no longer covers the bytes.
    QTest::newRow("changed since")
        << key.signer->sign(feed).replace("Skirmora 1.0.0", "Skirmora 9.9.9") << false;
    // A trailer built with FeedSignature's own markers whose contents cannot be a signature.
    QTest::newRow("a malformed signature")
        << feed + FeedSignature::TrailerStart + "!!" + FeedSignature::TrailerEnd << false;
  }
  void thePublishedFeedIsTakenBackOnlyAsSigned() {
    QFETCH(QByteArray, published);
    QFETCH(bool, ok);
    // Always checked against the first key's public half.
    const FeedWriter::Result document = FeedWriter::documentOf(published, key.publicKey);
    QCOMPARE(document.ok(), ok);
    // An accepted document must still parse to the single release.
    if (ok)
      QCOMPARE(parseAppcast(document.feed).appcast.items.size(), 1);
  }

  void aFirstReleaseMakesAFeedTheProgramReads() {
    const FeedWriter::Result r = FeedWriter::addRelease({}, release("1.0.0.1", "1.0.0"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    const ParsedAppcast parsed = parseAppcast(r.feed);
    QVERIFY(!parsed.error);
    // The channel title is the bare name, while each item title also carries its display version.
    QCOMPARE(parsed.appcast.title, QStringLiteral("Skirmora"));
    QCOMPARE(parsed.appcast.items.size(), 1);
    const AppcastItem &item = parsed.appcast.items.first();
    QCOMPARE(item.version, QStringLiteral("1.0.0.1"));
    QCOMPARE(item.displayVersion, QStringLiteral("1.0.0"));
    QCOMPARE(item.length, qint64(4242));
    QCOMPARE(item.os, QStringLiteral("linux"));
    QCOMPARE(item.edSignature, Signature);
    QCOMPARE(item.releaseNotesLink, QStringLiteral("https://games.example/notes/1.0.0.html"));
    QCOMPARE(item.pubDate, QStringLiteral("Sun, 13 Dec 2026 12:00:00 +0000"));
    // The program picks it for Linux.
    QCOMPARE(chooseUpdate(parsed.appcast, {0, 9, 0, 0}, QStringLiteral("linux")).newest->version,
             QStringLiteral("1.0.0.1"));
  }

  void laterReleasesGoFirstAndKeepTheOlderOnes() {
    QByteArray feed = FeedWriter::addRelease({}, release("1.0.0.1", "1.0.0")).feed;
    feed = FeedWriter::addRelease(feed, release("1.0.1.2", "1.0.1")).feed;
    // The third release goes in front; the two earlier ones keep their order behind it.
    const FeedWriter::Result r = FeedWriter::addRelease(feed, release("1.2.0.3", "1.2.0"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(versionsOf(r.feed), QStringList({"1.2.0.3", "1.0.1.2", "1.0.0.1"}));
    // Older items come back as they were.
    QCOMPARE(parseAppcast(r.feed).appcast.items.last().enclosureUrl,
             release("1.0.0.1", "1.0.0").enclosureUrl);
  }

  // Each row pairs an item that addRelease must refuse with a fragment its error message must
  // contain.
  void refusesWhatTheProgramWouldNotTake_data() {
    QTest::addColumn<AppcastItem>("item");
    QTest::addColumn<QString>("because");
    AppcastItem older = release("1.0.0.9", "1.0.0");
    QTest::newRow("not newer than the newest") << older << "not newer";
    AppcastItem same = release("1.0.1.2", "1.0.1");
    QTest::newRow("the same version again") << same << "not newer";
    AppcastItem plain = release("1.3.0.4", "1.3.0");
    plain.enclosureUrl = QStringLiteral("http://games.example/a.tar.gz");
    QTest::newRow("archive not over https") << plain << "not https";
    // The trailing underscore only avoids the keyword unsigned.
    AppcastItem unsigned_ = release("1.3.0.4", "1.3.0");
    unsigned_.edSignature = QStringLiteral("c2lnbmF0dXJl");
    QTest::newRow("no Ed25519 signature") << unsigned_ << "signature";
    AppcastItem words = release("1.3.0.4", "1.3.0");
    words.version = QStringLiteral("1.3-beta");
    QTest::newRow("version not numbers") << words << "dotted numbers";
    AppcastItem empty = release("1.3.0.4", "1.3.0");
    empty.length = 0;
    QTest::newRow("empty archive") << empty << "length";
  }
  // Every row runs against the same two-release feed, whose newest is 1.0.1.2.
  void refusesWhatTheProgramWouldNotTake() {
    QFETCH(AppcastItem, item);
    QFETCH(QString, because);
    QByteArray feed = FeedWriter::addRelease({}, release("1.0.0.1", "1.0.0")).feed;
    feed = FeedWriter::addRelease(feed, release("1.0.1.2", "1.0.1")).feed;
    const FeedWriter::Result r = FeedWriter::addRelease(feed, item);
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains(because), qPrintable(r.error));
    // A refusal returns no feed at all, not the old one.
    QVERIFY(r.feed.isEmpty());
  }

  // The input declares an internal entity, which the program's reader refuses, so addRelease
  // reports it cannot be read instead of writing over it.
  void aFeedTheProgramCannotReadIsNotRewritten() {
    const FeedWriter::Result r = FeedWriter::addRelease(
        "<!DOCTYPE rss [<!ENTITY x 'y'>]><rss><channel/></rss>", release("1.0.0.1", "1.0.0"));
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains("cannot be read"), qPrintable(r.error));
  }

  // Text that looks like markup stays text for the program.
  void markupInTheNotesIsEscaped() {
    AppcastItem item = release("1.0.0.1", "1.0.0");
    // Covers tags, an ampersand, quotes and ]]>, which would end a CDATA section early; the parsed
    // description must equal the original text.
    item.description = QStringLiteral("<b>faster</b> & \"safer\" ]]> bye");
    const FeedWriter::Result r = FeedWriter::addRelease({}, item);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(parseAppcast(r.feed).appcast.items.first().description, item.description);
  }
};

// Runs without a GUI application, since only data is tested.
QTEST_GUILESS_MAIN(TstFeedWriter)
#include "tst_feed_writer.moc"
