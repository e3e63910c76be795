/*
 * Tests the update engine from feed to archive against local HTTPS and plain HTTP servers. A Probe
 * subclass of the engine records each signal it emits and forwards the events to an update log
 * window; a Stage holds the servers, a message box, a configuration trusting the HTTPS server's
 * certificate and a release entry, and each test changes only what it needs before driving a check
 * and, when an update is found, a download. initTestCase makes two key pairs and the signatures
 * with an external signing script, then the other tests serve feeds signed by one key or the
 * other. The hostile table pairs each tampered feed, archive, connection or configuration with the
 * single error the engine must report, and every case must leave no archive, no staged file, no
 * plain HTTP request and no message box.
 */
#include "support/FakeDesktop.h"
#include "support/FeedSigner.h"
#include "support/TestHttpServer.h"
#include "support/TinyFilesystem.h"
#include "update/BuiltEngineConfig.h"
#include "update/TSUUpdater.h"
#include "update/UpdateConfig.h"
#include "update/engine/AppcastParser.h"
#include "update/engine/FeedSignature.h"
#include "update/ui/WEventLog.h"

#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The engine and its event log, with a record of what the engine reported.
struct Probe : AppcastEngine {
  // Names of the signals received, in order; a test that compares this list also checks that no
  // other signal counted here came.
  QStringList events;
  QList<UpdateError> errors;
  // The archive bytes read from disk at the moment willInstallUpdate fires, or an empty array when
  // the file cannot be opened.
  QList<QByteArray> archives;
  QStringList archivePaths;
  QList<qint64> progress;
  QTemporaryDir staging;
  TSUUpdater log;

  // logEventsOf ties the engine to the log window, so logRows later shows what the engine reported
  // through that route.
  Probe(MsgBox &box, EngineConfig config) : AppcastEngine(std::move(config)), log(box) {
    logEventsOf(*this, log);
    connect(this, &AppcastEngine::didFail, this, [this](UpdateError e) { errors << e; });
    connect(this, &AppcastEngine::willInstallUpdate, this,
            [this](const AppcastItem &, const QString &path) {
              events << "willInstallUpdate";
              archivePaths << path;
              QFile file(path);
              // The file is read inside the handler because the test must see exactly what lay on
              // disk when installation was announced.
              archives << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
            });
    connect(this, &AppcastEngine::downloadProgress, this,
            [this](qint64 got, qint64) { progress << got; });
    connect(this, &AppcastEngine::didFinishLoadingAppcast, this,
            [this] { events << "didFinishLoadingAppcast"; });
    connect(this, &AppcastEngine::didFindValidUpdate, this,
            [this] { events << "didFindValidUpdate"; });
    connect(this, &AppcastEngine::updaterDidNotFindUpdate, this,
            [this] { events << "updaterDidNotFindUpdate"; });
  }
  // A check has ended when any error came or one of the two outcome signals did; waiting on this
  // is what drive's timeout guards.
  bool checkEnded() const {
    return !errors.isEmpty() || events.contains("didFindValidUpdate") ||
           events.contains("updaterDidNotFindUpdate");
  }
  bool downloadEnded() const { return !errors.isEmpty() || !archives.isEmpty(); }
  // The archive always goes to this probe's own temporary folder, which stagedFiles inspects
  // afterwards.
  bool download() { return downloadUpdate(staging.path()); }
  // What the download left in its folder.
  QStringList stagedFiles() const {
    // Hidden entries are listed too, so a partial download kept under a dot-name would still fail
    // the "nothing left" checks.
    return QDir(staging.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
};

// The default entry describes the 1.10.0 release; stage() fills in the address, length and
// signature of the real archive.
struct Release {
  QByteArray title = "Skirmora 1.10.0";
  QByteArray version = "1.10.0";
  QByteArray display = "1.10";
  QByteArray url;
  qint64 length = 0;
  QByteArray signature;
  // An empty signature likewise leaves out the signature attribute, which the NoSignature case
  // relies on.
  QByteArray os; // empty: no os attribute
  QByteArray notes = "Faster rockets.";
};

// A feed signed an hour ago, for the usual thirty days.
struct Dates {
  // Published an hour in the past, so the feed is already valid and thirty days from expiry when
  // the test reads it.
  QDateTime published = QDateTime::currentDateTimeUtc().addSecs(-3600);
  QDateTime expires = published.addDays(30);
};

// The document of a feed, before it is signed.
QByteArray feedOf(const QList<Release> &releases, const Dates &dates = {}) {
  QByteArray items;
  for (const Release &r : releases) {
    // The length attribute is written from the number given, so a served body of another size can
    // be compared against it.
    items += "<item><title>" + r.title + "</title><description>" + r.notes +
             "</description><up:version>" + r.version + "</up:version><up:shortVersionString>" +
             r.display + "</up:shortVersionString><enclosure url=\"" + r.url + "\" length=\"" +
             QByteArray::number(r.length) + "\" type=\"application/octet-stream\"" +
             (r.signature.isEmpty() ? QByteArray() : " up:edSignature=\"" + r.signature + "\"") +
             (r.os.isEmpty() ? QByteArray() : " up:os=\"" + r.os + "\"") + "/></item>";
  }
  // The channel title comes first, then the dates feedDates writes, then the items; the
  // UndatedFeed case cuts out what lies between the first "<published" and the first item.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss version=\"2.0\" xmlns:up=\"" +
         QByteArray(AppcastNamespace) + "\"><channel><title>Skirmora</title>" +
         feedDates(dates.published, dates.expires) + items + "</channel></rss>";
}

QString script() {
  return QStringLiteral(SKIRMORA_SOURCE_SCRIPTS "/update-sign");
}

// Runs the signing script; its one line of output.
QByteArray sign(const QStringList &args) {
  QProcess p;
  p.start(script(), args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    qFatal("update-sign %s failed: %s", qPrintable(args.join(' ')),
           p.readAllStandardError().constData());
  return p.readAllStandardOutput().trimmed();
}

// One kind of tampering or misconfiguration for each row of hostile_data, which pairs it with the
// error the engine must report.
enum class Hostile {
  HttpFeed,
  FileFeed,
  RedirectToHttp,
  FeedOverCap,
  ExternalEntity,
  EntityExpansion,
  MalformedXml,
  EnclosureOverHttp,
  BodyShorter,
  BodyLonger,
  ArchiveOverCap,
  NoSignature,
  SignatureOfOtherBytes,
  SignatureByOtherKey,
  TruncatedSignature,
  ChangedTitle,
  ChangedNote,
  ExpiredFeedReplayed,
  ItemFromAnotherFeed,
  UnsignedFeed,
  FeedSignedByOtherKey,
  TruncatedFeedSignature,
  BytesAfterFeedSignature,
  UndatedFeed,
  ValidForTooLong,
  OnlyOtherSystem,
  UntrustedCertificate,
  StalledFeed,
  StalledArchive,
  TrickledFeed,
  SlowArchive,
  ArchivePastItsLimit,
  NotConfigured,
};

} // namespace

class TstUpdateEngine : public QObject {
  Q_OBJECT
  QTemporaryDir keys;
  QString publicKey;                       // of the key the program trusts
  QByteArray archive;                      // the release's bytes
  QByteArray signature;                    // of the archive by the trusted key
  QByteArray otherBytes;                   // of other bytes by the trusted key
  QByteArray otherKey;                     // of the archive by another key
  std::unique_ptr<FeedSigner> signer;      // the trusted key's, for feeds
  std::unique_ptr<FeedSigner> otherSigner; // another key's

  // A server with the feed and the archive, and a configuration that trusts
  // its certificate; each test changes what it needs.
  struct Stage {
    // The HTTPS server serves the feed and the archive; the plain one serves only what the hostile
    // cases point at it, and every hostile case expects it to receive no request.
    TestHttpServer https{TestHttpServer::Transport::Tls};
    TestHttpServer http{TestHttpServer::Transport::Plain};
    RecordingMsgBox box;
    EngineConfig config;
    Release release;
  };

  // Either server failing to start ends the test program. The running version 1.9.9 build 1 sits
  // below the release's 1.10.0, so a published release is an update unless a test raises it. The
  // 500 ms stall timeout keeps the stall cases short.
  std::unique_ptr<Stage> stage() {
    auto s = std::make_unique<Stage>();
    QString why;
    if (!s->https.start(&why) || !s->http.start(&why))
      qFatal("test server: %s", qPrintable(why));
    s->release.url = s->https.url("/skirmora-1.10.0.tar.gz").toEncoded();
    s->release.length = archive.size();
    s->release.signature = signature;
    // The archive route is set before any test changes it, so cases can edit the body or trickle
    // of an existing route.
    s->https.routes["/skirmora-1.10.0.tar.gz"] = {200, archive, {}, -1, false};
    s->config.feedUrl = s->https.url("/appcast.xml");
    s->config.publicKey = publicKey;
    s->config.runningVersion = {1, 9, 9, 1};
    s->config.trustedCertificates = s->https.certificatePem();
    s->config.stallTimeout = std::chrono::milliseconds(500);
    return s;
  }
  QByteArray signedFeed(const QList<Release> &releases, const Dates &dates = {}) const {
    return signer->sign(feedOf(releases, dates));
  }
  void publish(Stage &s, const QList<Release> &releases) const {
    // Replaces the feed route with a freshly signed document carrying the given items.
    s.https.routes["/appcast.xml"] = {200, signedFeed(releases), {}, -1, false};
  }

  // A check, then a download when an update was found.
  static void drive(Probe &updater) {
    QVERIFY(updater.checkForUpdateInformation());
    QTRY_VERIFY_WITH_TIMEOUT(updater.checkEnded(), 15000);
    // No download is tried after an error or when no update was found, so tests for those outcomes
    // see just the check.
    if (!updater.errors.isEmpty() || !updater.events.contains("didFindValidUpdate"))
      return;
    QVERIFY(updater.download());
    QTRY_VERIFY_WITH_TIMEOUT(updater.downloadEnded(), 15000);
  }

  static QStringList logRows(Probe &updater) {
    QStringList rows;
    const QListWidget &list = updater.log.EventLog().List();
    for (int i = 0; i < list.count(); ++i)
      rows << list.item(i)->text();
    return rows;
  }

private slots:
  void initTestCase() {
    QVERIFY(keys.isValid());
    const QString trusted = keys.filePath("trusted.pem");
    const QString other = keys.filePath("other.pem");
    // keygen prints the public key of the pair it writes; the second pair's public key is not
    // needed, only its private file.
    publicKey = QString::fromLatin1(sign({"keygen", trusted}));
    sign({"keygen", other});
    // The script must print the same public key when asked again, showing the trusted file holds
    // the key the configuration uses.
    QCOMPARE(QString::fromLatin1(sign({"public", trusted})), publicKey);

    // 3000 bytes of a fixed pattern, for example i = 2 gives 262 % 251 = 11, so every run signs
    // and serves the same archive.
    for (int i = 0; i < 3000; ++i)
      archive += char((i * 131) % 251);
    const QString archiveFile = keys.filePath("skirmora.tar.gz");
    const QString otherFile = keys.filePath("other.tar.gz");
    QFile f(archiveFile);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(archive) == archive.size());
    f.close();
    QFile g(otherFile);
    // The same bytes with the last one replaced by '!', keeping the length equal so only the
    // signature can tell the two apart.
    QVERIFY(g.open(QIODevice::WriteOnly) && g.write(archive.chopped(1) + "!") > 0);
    g.close();
    signature = sign({"sign", trusted, archiveFile});
    otherBytes = sign({"sign", trusted, otherFile});
    otherKey = sign({"sign", other, archiveFile});
    signer = std::make_unique<FeedSigner>(trusted);
    otherSigner = std::make_unique<FeedSigner>(other);
    QVERIFY(signer->valid() && otherSigner->valid());
    // The archive signature decodes to exactly 64 bytes; the TruncatedSignature case cuts it to
    // 63.
    QCOMPARE(QByteArray::fromBase64(signature).size(), 64);
  }

  void loaded_data() {
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("loaded");
    // 32 bytes give 44 base64 characters ending in one '=', so chopping one character gives 43
    // characters that are no longer padded base64.
    const QString key = QByteArray(32, 'k').toBase64();
    QTest::newRow("https and a key") << "https://example.org/appcast.xml" << key << true;
    QTest::newRow("http") << "http://example.org/appcast.xml" << key << false;
    QTest::newRow("file") << "file:///tmp/appcast.xml" << key << false;
    QTest::newRow("no host") << "https:///appcast.xml" << key << false;
    QTest::newRow("no key") << "https://example.org/appcast.xml"
                            << "" << false;
    QTest::newRow("31 bytes") << "https://example.org/a" << QString(QByteArray(31, 'k').toBase64())
                              << false;
    QTest::newRow("33 bytes") << "https://example.org/a" << QString(QByteArray(33, 'k').toBase64())
                              << false;
    QTest::newRow("not base64") << "https://example.org/a" << QString(44, '*') << false;
    // Together the rows show loading needs an https address with a host and a key decoding to
    // exactly 32 bytes, written as padded base64.
    QTest::newRow("no padding") << "https://example.org/a" << key.chopped(1) << false;
  }
  void loaded() {
    QFETCH(QString, feed);
    QFETCH(QString, key);
    QFETCH(bool, loaded);
    EngineConfig config;
    config.feedUrl = QUrl(feed);
    config.publicKey = key;
    QCOMPARE(AppcastEngine(config).loaded(), loaded);
  }

  void builtConfiguration() {
    const EngineConfig config = BuiltEngineConfig(AppVersion{1, 2, 3, 45});
    QCOMPARE(config.feedUrl.toString(), QString::fromUtf16(UpdateConfig::AppcastUrl));
    QCOMPARE(config.publicKey, QString::fromUtf16(UpdateConfig::PublicKey));
    QCOMPARE(config.runningVersion, QList<int>({1, 2, 3, 45}));
    QCOMPARE(config.os, QStringLiteral("linux"));
    QVERIFY(config.trustedCertificates.isEmpty()); // the system's authorities
    // Loaded exactly when the build was given a usable address and key.
    QCOMPARE(AppcastEngine(config).loaded(),
             isHttpsAddress(config.feedUrl) &&
                 QByteArray::fromBase64(config.publicKey.toLatin1()).size() == 32);
  }

  void findsDownloadsAndVerifiesTheNewest() {
    // Five items: 1.9.9 and 1.0.0 are older, 9.0.0 and "beta-2" are marked for other systems, so
    // the Linux 1.10.0 item is the only one that may be chosen.
    auto s = stage();
    // Copies of the release keep its address and signature, so only the version fields tell the
    // items apart.
    Release older = s->release;
    older.title = "Skirmora 1.9.9";
    older.version = older.display = "1.9.9";
    Release oldest = older;
    oldest.version = oldest.display = "1.0.0";
    Release elsewhere = s->release;
    elsewhere.version = "9.0.0";
    elsewhere.os = "windows";
    Release forLinux = s->release;
    forLinux.os = "linux";
    // What another system's item holds is not this program's concern.
    Release oddElsewhere = elsewhere;
    oddElsewhere.version = "beta-2";
    oddElsewhere.os = "macos";
    publish(*s, {older, forLinux, oldest, elsewhere, oddElsewhere});
    // The feed has moved; an https redirect is followed.
    s->https.routes["/old/appcast.xml"] = {
        301, {}, "Location: " + s->https.url("/appcast.xml").toEncoded() + "\r\n", -1, false};
    // The check starts at the old address and reaches the feed through the 301 answer, as the
    // requested list below confirms.
    s->config.feedUrl = s->https.url("/old/appcast.xml");

    Probe updater(s->box, s->config);
    QVERIFY(updater.loaded());
    drive(updater);
    QVERIFY(updater.errors.isEmpty());
    QCOMPARE(updater.events,
             QStringList({"didFinishLoadingAppcast", "didFindValidUpdate", "willInstallUpdate"}));
    QCOMPARE(logRows(updater),
             QStringList({"didFinishLoadingAppcast", "didFindValidUpdate", "Title: Skirmora 1.10.0",
                          "Version: 1.10", "DSA Signature: " + QString::fromLatin1(signature),
                          "willInstallUpdate"}));
    QCOMPARE(updater.archives, QList<QByteArray>{archive});
    // Written to disk under its own name only once it was checked.
    QCOMPARE(updater.archivePaths,
             QStringList{updater.staging.filePath(QStringLiteral("skirmora-1.10.0.tar.gz"))});
    QCOMPARE(updater.stagedFiles(), QStringList{"skirmora-1.10.0.tar.gz"});
    QVERIFY(!updater.progress.isEmpty());
    // The last progress report equals the archive length, 3000 bytes.
    QCOMPARE(updater.progress.last(), archive.size());
    QCOMPARE(s->https.requested,
             QStringList({"/old/appcast.xml", "/appcast.xml", "/skirmora-1.10.0.tar.gz"}));
    QVERIFY(!updater.log.EventLog().isVisible());
    QVERIFY(s->box.shown.isEmpty());
  }

  void noNewerVersion_data() {
    QTest::addColumn<QList<int>>("running");
    // Running versions equal to or above the feed's 1.10.0, including the same version with a
    // higher fourth number, give no update.
    QTest::newRow("equal") << QList<int>{1, 10, 0, 0};
    QTest::newRow("same version, later build") << QList<int>{1, 10, 0, 3};
    QTest::newRow("newer") << QList<int>{2, 0, 0, 1};
  }
  void noNewerVersion() {
    QFETCH(QList<int>, running);
    auto s = stage();
    publish(*s, {s->release});
    s->config.runningVersion = running;
    Probe updater(s->box, s->config);
    drive(updater);
    QVERIFY(updater.errors.isEmpty());
    QCOMPARE(updater.events, QStringList({"didFinishLoadingAppcast", "updaterDidNotFindUpdate"}));
    QCOMPARE(logRows(updater), updater.events);
    // Only the feed is requested; no archive is fetched when nothing newer was found.
    QCOMPARE(s->https.requested, QStringList{"/appcast.xml"});
  }

  void hostile_data() {
    QTest::addColumn<Hostile>("kind");
    QTest::addColumn<UpdateError>("error");
    QTest::newRow("http feed") << Hostile::HttpFeed << UpdateError::NotHttps;
    QTest::newRow("file feed") << Hostile::FileFeed << UpdateError::NotHttps;
    QTest::newRow("https to http redirect")
        << Hostile::RedirectToHttp << UpdateError::InsecureRedirect;
    QTest::newRow("feed over the cap") << Hostile::FeedOverCap << UpdateError::FeedTooLarge;
    QTest::newRow("external entity") << Hostile::ExternalEntity << UpdateError::DocumentType;
    QTest::newRow("entity expansion") << Hostile::EntityExpansion << UpdateError::DocumentType;
    QTest::newRow("malformed xml") << Hostile::MalformedXml << UpdateError::MalformedFeed;
    QTest::newRow("enclosure over http") << Hostile::EnclosureOverHttp << UpdateError::NotHttps;
    QTest::newRow("body shorter") << Hostile::BodyShorter << UpdateError::LengthMismatch;
    QTest::newRow("body longer") << Hostile::BodyLonger << UpdateError::LengthMismatch;
    QTest::newRow("archive over the cap")
        << Hostile::ArchiveOverCap << UpdateError::ArchiveTooLarge;
    QTest::newRow("no signature") << Hostile::NoSignature << UpdateError::MissingSignature;
    QTest::newRow("signature of other bytes")
        << Hostile::SignatureOfOtherBytes << UpdateError::BadSignature;
    QTest::newRow("signature by another key")
        << Hostile::SignatureByOtherKey << UpdateError::BadSignature;
    QTest::newRow("truncated signature")
        << Hostile::TruncatedSignature << UpdateError::MalformedSignature;
    // The feed itself, as someone who controls its server would change it.
    QTest::newRow("changed title") << Hostile::ChangedTitle << UpdateError::BadFeedSignature;
    QTest::newRow("changed note") << Hostile::ChangedNote << UpdateError::BadFeedSignature;
    QTest::newRow("old feed replayed after its expiry")
        << Hostile::ExpiredFeedReplayed << UpdateError::FeedExpired;
    QTest::newRow("item moved from another feed")
        << Hostile::ItemFromAnotherFeed << UpdateError::BadFeedSignature;
    QTest::newRow("unsigned feed") << Hostile::UnsignedFeed << UpdateError::UnsignedFeed;
    QTest::newRow("feed signed by another key")
        << Hostile::FeedSignedByOtherKey << UpdateError::BadFeedSignature;
    QTest::newRow("truncated feed signature")
        << Hostile::TruncatedFeedSignature << UpdateError::MalformedFeedSignature;
    QTest::newRow("bytes after the feed signature")
        << Hostile::BytesAfterFeedSignature << UpdateError::UnsignedFeed;
    QTest::newRow("signed feed without dates")
        << Hostile::UndatedFeed << UpdateError::MalformedFeed;
    QTest::newRow("feed valid for longer than the program takes")
        << Hostile::ValidForTooLong << UpdateError::FeedExpired;
    QTest::newRow("items only for another system")
        << Hostile::OnlyOtherSystem << UpdateError::NoItemForSystem;
    QTest::newRow("certificate not trusted")
        << Hostile::UntrustedCertificate << UpdateError::TlsFailure;
    QTest::newRow("stalled feed") << Hostile::StalledFeed << UpdateError::Timeout;
    QTest::newRow("stalled archive") << Hostile::StalledArchive << UpdateError::Timeout;
    QTest::newRow("feed trickled past its deadline")
        << Hostile::TrickledFeed << UpdateError::DeadlineExceeded;
    QTest::newRow("archive below the rate floor") << Hostile::SlowArchive << UpdateError::TooSlow;
    QTest::newRow("archive above the floor past its overall limit")
        << Hostile::ArchivePastItsLimit << UpdateError::TooSlow;
    QTest::newRow("no key built in") << Hostile::NotConfigured << UpdateError::NotConfigured;
  }
  void hostile() {
    QFETCH(Hostile, kind);
    QFETCH(UpdateError, error);
    auto s = stage();
    Release &r = s->release;
    const QByteArray feedPath = "/appcast.xml";
    const QByteArray archivePath = "/skirmora-1.10.0.tar.gz";
    // At most one of rawFeed and served is set by a case; the route built after the switch chooses
    // between them.
    QByteArray rawFeed; // a document signed in place of the usual one, when set
    QByteArray served;  // served as it stands in place of the signed feed, when set
    switch (kind) {
    case Hostile::HttpFeed:
      s->http.routes[feedPath] = {200, signedFeed({r}), {}, -1, false};
      s->config.feedUrl = s->http.url(feedPath);
      break;
    case Hostile::FileFeed: {
      const QString file = keys.filePath("appcast.xml");
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(signedFeed({r})) > 0);
      s->config.feedUrl = QUrl::fromLocalFile(file);
      break;
    }
    case Hostile::RedirectToHttp:
      s->http.routes[feedPath] = {200, signedFeed({r}), {}, -1, false};
      s->config.feedUrl = s->https.url("/moved.xml");
      s->https.routes["/moved.xml"] = {
          302, {}, "Location: " + s->http.url(feedPath).toEncoded() + "\r\n", -1, false};
      break;
    case Hostile::FeedOverCap:
      rawFeed = feedOf({r});
      // A comment of FeedCap 'x' characters alone makes the document larger than the cap before
      // any markup is counted.
      rawFeed.insert(rawFeed.indexOf("</channel>"),
                     "<!--" + QByteArray(int(UpdateLimits::FeedCap), 'x') + "-->");
      break;
    case Hostile::ExternalEntity:
      // Both entity cases use a DOCTYPE, and the table expects DocumentType for both, so any
      // document type declaration is refused before entities matter.
      rawFeed = feedOf({r}).replace(
          "<rss", "<!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><rss");
      rawFeed.replace("<title>Skirmora</title>", "<title>&x;</title>");
      break;
    case Hostile::EntityExpansion: {
      QByteArray doctype = "<!DOCTYPE rss [<!ENTITY e0 \"lol\">";
      // Each of e1 to e9 holds ten references to the one before, so &e9; would grow to 10^9 copies
      // of "lol", about 3 GB.
      for (int i = 1; i < 10; ++i)
        doctype += "<!ENTITY e" + QByteArray::number(i) + " \"" +
                   QByteArray("&e" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
      rawFeed = feedOf({r}).replace("<rss", doctype + "]><rss");
      rawFeed.replace("<title>Skirmora</title>", "<title>&e9;</title>");
      break;
    }
    case Hostile::MalformedXml:
      rawFeed = feedOf({r}).replace("</channel>", "</chanel>");
      break;
    case Hostile::EnclosureOverHttp:
      s->http.routes[archivePath] = {200, archive, {}, -1, false};
      r.url = s->http.url(archivePath).toEncoded();
      break;
    case Hostile::BodyShorter:
      // One byte short of the 3000 the feed's length attribute announces.
      s->https.routes[archivePath].body.chop(1);
      break;
    case Hostile::BodyLonger:
      s->https.routes[archivePath].body += "tail";
      break;
    case Hostile::ArchiveOverCap:
      // A cap one byte below the archive's real length, so the archive is refused for size while
      // the feed stays valid.
      s->config.archiveCap = archive.size() - 1;
      break;
    case Hostile::NoSignature:
      r.signature.clear();
      break;
    case Hostile::SignatureOfOtherBytes:
      r.signature = otherBytes;
      break;
    case Hostile::SignatureByOtherKey:
      r.signature = otherKey;
      break;
    case Hostile::TruncatedSignature:
      // Decodes the 64-byte signature, drops one byte and encodes it again, giving a well-formed
      // base64 text of a 63-byte signature.
      r.signature = QByteArray::fromBase64(signature).chopped(1).toBase64();
      break;
    case Hostile::ChangedTitle:
      // Changed after signing, so the feed signature no longer matches its bytes.
      served = signedFeed({r}).replace("<title>Skirmora 1.10.0</title>",
                                       "<title>Skirmora 1.10.0 - urgent fix</title>");
      break;
    case Hostile::ChangedNote:
      served = signedFeed({r}).replace("Faster rockets.", "Run the attached tool first.");
      break;
    case Hostile::ExpiredFeedReplayed: {
      Dates old;
      // Published 31 days ago with the usual 30-day span, so it expired a day ago although the
      // signature itself is genuine.
      old.published = QDateTime::currentDateTimeUtc().addDays(-31);
      old.expires = old.published.addDays(30);
      served = signedFeed({r}, old);
      break;
    }
    case Hostile::ItemFromAnotherFeed: {
      // Both feeds are signed; the item of one is moved into the other.
      Release older = r;
      older.title = "Skirmora 1.9.9";
      older.version = older.display = "1.9.9";
      const QByteArray here = signedFeed({older});
      const QByteArray there = signedFeed({r});
      const auto item = [](const QByteArray &feed) {
        const qsizetype from = feed.indexOf("<item>");
        // The 7 added to the index of "</item>" is that tag's length, so the slice runs from the
        // item's start to the end of its closing tag.
        return feed.mid(from, feed.indexOf("</item>") + 7 - from);
      };
      served = QByteArray(here).replace(item(here), item(there));
      break;
    }
    case Hostile::UnsignedFeed:
      served = feedOf({r});
      break;
    case Hostile::FeedSignedByOtherKey:
      served = otherSigner->sign(feedOf({r}));
      break;
    case Hostile::TruncatedFeedSignature:
      served = signedFeed({r});
      // Removes the four bytes just before the last " -->" of the signed document; the table
      // expects this to be read as a malformed feed signature rather than a wrong one.
      served.remove(served.lastIndexOf(" -->") - 4, 4);
      break;
    case Hostile::BytesAfterFeedSignature:
      // A comment added after the signed document turns it into an unsigned feed, so the signature
      // has to be the last thing in the document.
      served = signedFeed({r}) + "<!-- more -->\n";
      break;
    case Hostile::UndatedFeed:
      rawFeed = feedOf({r});
      // Cuts from the first "<published" up to the first item, removing the dates feedDates placed
      // before the items while the rest stays well formed.
      rawFeed.remove(rawFeed.indexOf("<published"),
                     rawFeed.indexOf("<item>") - rawFeed.indexOf("<published"));
      break;
    case Hostile::ValidForTooLong: {
      Dates lasting;
      // Published FeedAge::MostDays + 1 days ago with ten years of validity; the table expects it
      // to count as expired, so age is limited even when the expiry lies far ahead.
      lasting.published = QDateTime::currentDateTimeUtc().addDays(-FeedAge::MostDays - 1);
      lasting.expires = lasting.published.addYears(10);
      served = signedFeed({r}, lasting);
      break;
    }
    case Hostile::OnlyOtherSystem:
      r.os = "windows";
      break;
    case Hostile::UntrustedCertificate:
      s->config.trustedCertificates.clear();
      break;
    case Hostile::StalledFeed:
      // The route answers 200 with an empty body; with the 500 ms stall timeout from stage() the
      // check ends in Timeout.
      s->https.routes[feedPath] = {200, {}, {}, 100, true};
      break;
    case Hostile::StalledArchive:
      s->https.routes[archivePath] = {200, {}, {}, archive.size(), true};
      break;
    case Hostile::TrickledFeed:
      // A byte well within the stall time, for a minute in all.
      s->https.routes[feedPath] = {200, signedFeed({r}), {}, -1, false};
      // 100 ms per piece stays under the 500 ms stall timeout, but the 800 ms feed deadline passes
      // long before the whole feed arrives.
      s->https.routes[feedPath].trickle = std::chrono::milliseconds(100);
      s->config.feedDeadline = std::chrono::milliseconds(800);
      break;
    case Hostile::SlowArchive:
      s->https.routes[archivePath].trickle = std::chrono::milliseconds(50);
      s->config.rateWindow = std::chrono::milliseconds(500);
      s->config.minimumRate = 1000;
      break;
    case Hostile::ArchivePastItsLimit:
      // Well above the floor, but not whole in the time its length allows.
      s->https.routes[archivePath].trickle = std::chrono::milliseconds(50);
      s->https.routes[archivePath].trickleChunk = 300;
      // The archiveDeadline test shows the deadline as the allowance plus length × 1000 / overall
      // rate ms; here that gives 100 + 3000 × 1000 / 1 000 000 = 103 ms, while ten 300-byte pieces
      // 50 ms apart take about 500 ms.
      s->config.archiveAllowance = std::chrono::milliseconds(100);
      s->config.overallRate = 1'000'000;
      break;
    case Hostile::NotConfigured:
      s->config.publicKey.clear();
      break;
    }
    // A case that set its own feed route keeps it; otherwise the feed served is the tampered bytes
    // as they stand, the altered document newly signed, or the usual signed feed, in that order.
    if (!s->https.routes.contains(feedPath))
      s->https.routes[feedPath] = {200,
                                   !served.isEmpty()   ? served
                                   : rawFeed.isEmpty() ? signedFeed({r})
                                                       : signer->sign(rawFeed),
                                   {},
                                   -1,
                                   false};

    Probe updater(s->box, s->config);
    drive(updater);
    // Exactly one error, the expected one, is reported.
    QCOMPARE(updater.errors, QList<UpdateError>{error});
    QVERIFY(updater.archives.isEmpty());
    QVERIFY(!updater.events.contains("willInstallUpdate"));
    QVERIFY(!logRows(updater).contains("willInstallUpdate"));
    // No partial archive is left behind.
    QCOMPARE(updater.stagedFiles(), QStringList());
    // Nothing ever travels in the clear.
    QCOMPARE(s->http.requested, QStringList());
    QVERIFY(s->box.shown.isEmpty());
  }

  void cancelEndsTheDownload() {
    auto s = stage();
    publish(*s, {s->release});
    // The archive route stalls, and the stall timeout is raised to a minute so only the cancel can
    // end the transfer.
    s->https.routes["/skirmora-1.10.0.tar.gz"] = {200, {}, {}, archive.size(), true};
    s->config.stallTimeout = std::chrono::minutes(1);
    Probe updater(s->box, s->config);
    QVERIFY(updater.checkForUpdateInformation());
    QTRY_VERIFY_WITH_TIMEOUT(updater.checkEnded(), 15000);
    QVERIFY(updater.download());
    QVERIFY(!updater.download()); // one transfer at a time
    // Two requests mean the feed and the archive, so the cancel reaches a transfer that is already
    // running.
    QTRY_VERIFY_WITH_TIMEOUT(s->https.requested.size() == 2, 15000);
    updater.cancel();
    // Compared without waiting, so the Cancelled error is reported inside cancel() itself.
    QCOMPARE(updater.errors, QList<UpdateError>{UpdateError::Cancelled});
    QVERIFY(updater.archives.isEmpty());
    QCOMPARE(updater.stagedFiles(), QStringList());
  }

  // A slow archive reports its progress as it comes, and a cancel at any
  // moment ends it at once, leaving nothing.
  void aSlowArchiveShowsProgressAndCancelsAtAnyMoment_data() {
    QTest::addColumn<int>("reports"); // progress reports before the cancel
    QTest::newRow("at the first bytes") << 1;
    QTest::newRow("early") << 3;
    QTest::newRow("half-way") << 8;
  }
  void aSlowArchiveShowsProgressAndCancelsAtAnyMoment() {
    QFETCH(int, reports);
    auto s = stage();
    publish(*s, {s->release});
    auto &route = s->https.routes["/skirmora-1.10.0.tar.gz"];
    route.trickle = std::chrono::milliseconds(100);
    // 200 bytes every 100 ms makes 15 pieces for 3000 bytes, so eight reports lands about
    // half-way.
    route.trickleChunk = 200;
    Probe updater(s->box, s->config);
    QVERIFY(updater.checkForUpdateInformation());
    QTRY_VERIFY_WITH_TIMEOUT(updater.checkEnded(), 15000);
    QVERIFY(updater.download());
    QTRY_VERIFY_WITH_TIMEOUT(updater.progress.size() >= reports, 15000);
    // What was received so far, growing.
    QVERIFY(std::is_sorted(updater.progress.cbegin(), updater.progress.cend()));
    // A cancel that came after the whole archive arrived would not test a cancel in mid-transfer,
    // so the last report must fall short of the length.
    QVERIFY(updater.progress.last() > 0 && updater.progress.last() < archive.size());
    updater.cancel();
    QCOMPARE(updater.errors, QList<UpdateError>{UpdateError::Cancelled});
    QVERIFY(updater.archives.isEmpty());
    QCOMPARE(updater.stagedFiles(), QStringList());
  }

  void archiveDeadlineFollowsItsLength() {
    EngineConfig config;
    using std::chrono::milliseconds;
    // With the default configuration an empty archive is allowed only the fixed allowance; a
    // full-size one adds its length at the overall rate.
    QCOMPARE(archiveDeadline(config, 0), UpdateLimits::ArchiveAllowance);
    QCOMPARE(archiveDeadline(config, UpdateLimits::ArchiveCap),
             UpdateLimits::ArchiveAllowance +
                 milliseconds(UpdateLimits::ArchiveCap * 1000 / UpdateLimits::OverallRate));
    // Long, but hours, not days: the floor alone would allow three days.
    QVERIFY(archiveDeadline(config, UpdateLimits::ArchiveCap) < std::chrono::hours(3));
  }

  // An archive that keeps coming, slowly but above the floor, arrives.
  void steadyArchiveAboveTheFloorArrives() {
    auto s = stage();
    publish(*s, {s->release});
    auto &route = s->https.routes["/skirmora-1.10.0.tar.gz"];
    route.trickle = std::chrono::milliseconds(50);
    route.trickleChunk = 300;
    // 300 bytes every 50 ms gives about 1200 bytes in each 200 ms window, above the
    // 1000-per-window floor, so the archive must arrive whole.
    s->config.rateWindow = std::chrono::milliseconds(200);
    s->config.minimumRate = 1000;
    Probe updater(s->box, s->config);
    drive(updater);
    QCOMPARE(updater.errors, QList<UpdateError>());
    QCOMPARE(updater.archives, QList<QByteArray>{archive});
  }

  // The archive's folder on a filesystem with no room: the failure says so,
  // and nothing is left there.
  void fullFolderIsReportedAsSuch() {
    TinyFilesystem tiny;
    // Mounting needs rights the test machine may lack, so the test is skipped rather than failed.
    if (!tiny.mounted())
      QSKIP(qPrintable("cannot mount a small filesystem: " + tiny.whyNot()));
    QVERIFY(tiny.fill());
    auto s = stage();
    publish(*s, {s->release});
    Probe updater(s->box, s->config);
    QVERIFY(updater.checkForUpdateInformation());
    QTRY_VERIFY_WITH_TIMEOUT(updater.checkEnded(), 15000);
    QStringList details;
    // A second handler on the same failure signal collects its detail text, which Probe's own
    // handler does not record.
    connect(&updater, &AppcastEngine::didFail, &updater,
            [&](UpdateError, const QString &detail) { details << detail; });
    QVERIFY(updater.downloadUpdate(tiny.path()));
    QTRY_VERIFY_WITH_TIMEOUT(updater.downloadEnded(), 15000);
    QCOMPARE(updater.errors, QList<UpdateError>{UpdateError::DiskFull});
    // The detail names the folder that was full, and the folder still holds only the filler file
    // written before the download.
    QCOMPARE(details, QStringList{tiny.path()});
    QCOMPARE(QDir(tiny.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList{"filler"});
  }
};

QTEST_MAIN(TstUpdateEngine)
#include "tst_update_engine.moc"
