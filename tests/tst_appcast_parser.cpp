#include "update/engine/AppcastParser.h"
#include "update/engine/VersionOrder.h"

#include <QtTest>

namespace {

QByteArray feed(const QByteArray &items, const QByteArray &prefix = "sparkle",
                const QByteArray &uri = AppcastNamespace) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\" xmlns:" + prefix +
         "=\"" + uri + "\"><channel><title>Skirmora</title>" + items + "</channel></rss>";
}

QByteArray item(const QByteArray &version, const QByteArray &enclosureExtra = {}) {
  return "<item><title>v" + version + "</title><sparkle:version>" + version +
         "</sparkle:version><enclosure url=\"https://example.org/a.tar.gz\" length=\"10\" " +
         enclosureExtra + "/></item>";
}

} // namespace

class TstAppcastParser : public QObject {
  Q_OBJECT
private slots:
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
    const ParsedAppcast parsed = parseAppcast(bytes);
    QVERIFY(!parsed.error);
    QCOMPARE(parsed.appcast.title, QStringLiteral("Skirmora"));
    QCOMPARE(parsed.appcast.items.size(), 1);
    const AppcastItem &i = parsed.appcast.items[0];
    QCOMPARE(i.title, QStringLiteral("Skirmora 1.3"));
    QCOMPARE(i.version, QStringLiteral("1.3.0.12"));
    QCOMPARE(i.displayVersion, QStringLiteral("1.3"));
    QCOMPARE(i.releaseNotesLink, QStringLiteral("https://example.org/notes.html"));
    QCOMPARE(i.description, QStringLiteral("<p>New & better</p>"));
    QCOMPARE(i.pubDate, QStringLiteral("Mon, 02 Jun 2025 10:00:00 +0000"));
    QCOMPARE(i.enclosureUrl, QStringLiteral("https://example.org/skirmora-1.3.tar.gz"));
    QCOMPARE(i.length, 4096);
    QCOMPARE(i.type, QStringLiteral("application/octet-stream"));
    QCOMPARE(i.edSignature, QStringLiteral("AAAA"));
    QCOMPARE(i.os, QStringLiteral("linux"));
  }

  void versionMayLiveOnTheEnclosure() {
    const ParsedAppcast parsed = parseAppcast(
        feed("<item><enclosure url=\"https://example.org/a\" length=\"x\" "
             "sparkle:version=\"2.0.1\" sparkle:shortVersionString=\"2.0.1 beta\"/></item>"));
    QVERIFY(!parsed.error);
    QCOMPARE(parsed.appcast.items[0].version, QStringLiteral("2.0.1"));
    QCOMPARE(parsed.appcast.items[0].shownVersion(), QStringLiteral("2.0.1 beta"));
    QCOMPARE(parsed.appcast.items[0].length, -1); // unreadable, not guessed
  }

  void refusals_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<UpdateError>("error");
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
    QTest::newRow("undeclared entity")
        << feed("<item><title>&nbsp;</title></item>") << UpdateError::MalformedFeed;
    QTest::newRow("unclosed element")
        << feed(item("1.0.0")).chopped(7) << UpdateError::MalformedFeed;
    QTest::newRow("not xml") << QByteArray("Not found") << UpdateError::MalformedFeed;
    QTest::newRow("empty") << QByteArray() << UpdateError::MalformedFeed;
    QTest::newRow("other root") << QByteArray("<feed><channel/></feed>")
                                << UpdateError::MalformedFeed;
    QTest::newRow("rss in a namespace")
        << QByteArray("<rss xmlns=\"http://example.org/\"><channel/></rss>")
        << UpdateError::MalformedFeed;
    QTest::newRow("no channel") << QByteArray("<rss version=\"2.0\"></rss>")
                                << UpdateError::MalformedFeed;
    QTest::newRow("two roots") << feed(item("1.0.0")) + "<rss/>" << UpdateError::MalformedFeed;
    QTest::newRow("prefix bound to another namespace")
        << feed(item("1.0.0"), "sparkle", "http://example.org/not-appcast")
        << UpdateError::MalformedItem;
    QTest::newRow("no version") << feed("<item><enclosure url=\"https://e.org/a\"/></item>")
                                << UpdateError::MalformedItem;
    QTest::newRow("version with letters") << feed(item("1.2b")) << UpdateError::MalformedItem;
    QTest::newRow("version with letters, for this system")
        << feed(item("1.2b", "sparkle:os=\"LINUX\"")) << UpdateError::MalformedItem;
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
    QCOMPARE(compareVersions(versionFields(b), versionFields(a)), -order);
  }

  void choosesTheNewestForThisSystem_data() {
    QTest::addColumn<QList<int>>("running");
    QTest::addColumn<QString>("chosen"); // empty: none
    QTest::addColumn<bool>("anyForSystem");
    QTest::newRow("older program") << QList<int>{1, 2, 0, 1} << "v1.10.0.1" << true;
    QTest::newRow("same version, older build") << QList<int>{1, 10, 0, 0} << "v1.10.0.1" << true;
    QTest::newRow("same version and build") << QList<int>{1, 10, 0, 1} << "" << true;
    QTest::newRow("newer program") << QList<int>{3, 0, 0, 0} << "" << true;
  }
  void choosesTheNewestForThisSystem() {
    QFETCH(QList<int>, running);
    QFETCH(QString, chosen);
    QFETCH(bool, anyForSystem);
    const ParsedAppcast parsed =
        parseAppcast(feed(item("1.9.9") + item("1.10.0.1", "sparkle:os=\"linux\"") +
                          item("1.10.0.1", "sparkle:os=\"Linux\"") + item("1.0.0") +
                          item("9.0.0", "sparkle:os=\"windows\"")));
    QVERIFY(!parsed.error);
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
    QCOMPARE(parsed.appcast.items.size(), 2);
    const UpdateChoice choice = chooseUpdate(parsed.appcast, {1, 2, 0, 0}, QStringLiteral("linux"));
    QVERIFY(choice.anyForSystem);
    QCOMPARE(choice.newest ? choice.newest->title : QString(), QStringLiteral("v1.10.0.1"));
  }

  void itemsOnlyForAnotherSystem() {
    const ParsedAppcast parsed = parseAppcast(feed(item("9.0.0", "sparkle:os=\"windows\"")));
    QVERIFY(!parsed.error);
    const UpdateChoice choice = chooseUpdate(parsed.appcast, {1, 0, 0, 1}, QStringLiteral("linux"));
    QVERIFY(!choice.anyForSystem);
    QVERIFY(!choice.newest);
  }
};

QTEST_MAIN(TstAppcastParser)
#include "tst_appcast_parser.moc"
