/*
 * Runs the updater end to end against a local TLS server that serves a signed feed and signed
 * archives, with the App built on a fake desktop that records messages, opened links and modal
 * windows. initTestCase redirects TMPDIR, makes one key pair, the default archive and its
 * signature, and starts the server. init republishes the default release before each test and
 * clears the skipped version and the request log. Most tests first write preferences through
 * checkAtStart, then open a second App that reads them, answer the update window through a
 * ModalWatch, and check messages, log rows, requests and staging folders.
 */
#include "app/App.h"
#include "app/GuardedApplication.h"
#include "game/MW.h"
#include "support/AppProbe.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/FeedSigner.h"
#include "support/TestEnvironment.h"
#include "support/TestHttpServer.h"
#include "support/TextFiles.h"
#include "support/TinyFilesystem.h"
#include "texts/TextTable.h"
#include "texts/UpdateTxt.h"
#include "update/SkippedVersion.h"
#include "update/engine/AppcastParser.h"
#include "update/ui/UpdateDlg.h"
#include "update/ui/WEventLog.h"
#include "windows/MainMenuBar.h"
#include "windows/Winfos.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Release {
  QByteArray version = "1.10.0.7";
  QByteArray display = "1.10";
  QByteArray description;
  QByteArray notesLink;
};

// Runs the update-sign script from the source tree and returns its trimmed output: the public key
// for keygen, the signature for sign. A timeout of 30 s or a non-zero exit ends the whole run
// through qFatal, since no test can go on without keys.
QByteArray runSign(const QStringList &args) {
  QProcess p;
  p.start(QStringLiteral(SKIRMORA_SOURCE_SCRIPTS "/update-sign"), args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    qFatal("update-sign failed: %s", p.readAllStandardError().constData());
  return p.readAllStandardOutput().trimmed();
}

// The texts of the updater's event log, in order, so a test can find a row such as
// didFindValidUpdate and read the rows after it.
QStringList logRows(App &app) {
  QStringList rows;
  const QListWidget &list = probe(app).updater().eventLogger().EventLog().List();
  for (int i = 0; i < list.count(); ++i)
    rows << list.item(i)->text();
  return rows;
}

// The wording of a text in one language, straight from its table.
QString wording(UpdateTxt entry, int langage) {
  // Both the entry and the language index the table unchecked, so langage must be 0, 1 or 2, the
  // three languages the table is tested for.
  return QString::fromUtf16(
      TextTable::updateEntries()[static_cast<size_t>(entry)].text[static_cast<size_t>(langage)]);
}

// Shorthand for the English wording, against which most messages are compared.
QString english(UpdateTxt entry) {
  return wording(entry, Language::English);
}

// What is shown modally, by kind and in order (the windows themselves may be
// gone afterwards); the update window is answered by `onUpdate`, any other
// window is passed to `onOther`.
struct ModalWatch {
  // One entry per modal window, in the order shown: "update", "information" or "other".
  QStringList kinds;
  // Later is the default answer, so a test that attaches a watch without choosing never installs
  // or skips.
  std::function<void(UpdateDlg &)> onUpdate = [](UpdateDlg &d) { d.PBLater().click(); };
  std::function<void(QDialog &)> onOther = [](QDialog &) {};

  // Replaces the modal recorder's hook; the hook captures this, so the watch must stay alive as
  // long as windows can be shown.
  void attach(RecordingModal &modal) {
    modal.whileShown = [this](QDialog &d) {
      // The update window is recognised first; a Winfos counts as the information window and every
      // other dialog as "other".
      if (auto *dlg = qobject_cast<UpdateDlg *>(&d)) {
        kinds << QStringLiteral("update");
        onUpdate(*dlg);
      } else {
        kinds << (qobject_cast<Winfos *>(&d) ? QStringLiteral("information")
                                             : QStringLiteral("other"));
        onOther(d);
      }
    };
  }
};

// A program tree as the release archive unpacks it; its program answers
// --version with `versionLine` and confirms its start to a waiting installer.
bool makeTree(const QString &root, const QByteArray &versionLine) {
  // The script prints versionLine for --version; otherwise, when SKIRMORA_UPDATE_CONFIRM names a
  // file, it creates that file empty, which is how an installer waiting for it sees the new
  // program start.
  const QByteArray program = "#!/bin/sh\nif [ \"$1\" = --version ]; then echo '" + versionLine +
                             "'; exit 0; fi\n[ -n \"$SKIRMORA_UPDATE_CONFIRM\" ] && : > "
                             "\"$SKIRMORA_UPDATE_CONFIRM\"; exit 0\n";
  // Both folders are needed: bin for the program, share/skirmora for the marker.
  if (!QDir().mkpath(root + "/bin") || !QDir().mkpath(root + "/share/skirmora"))
    return false;
  QFile bin(root + "/bin/skirmora");
  // An empty file named relocatable marks the tree; opening it for writing is enough to create it.
  QFile marker(root + "/share/skirmora/relocatable");
  // Each step must succeed and the chain stops at the first failure; the owner's execute bit lets
  // versionOf and the installer run the script.
  return bin.open(QIODevice::WriteOnly) && bin.write(program) == program.size() &&
         bin.setPermissions(bin.permissions() | QFile::ExeOwner) &&
         marker.open(QIODevice::WriteOnly);
}

// Returns whatever the program printed in 10 s, trimmed; a program that does not start or does not
// finish gives an empty or partial answer, which the comparison then shows.
QString versionOf(const QString &program) {
  QProcess p;
  p.start(program, {QStringLiteral("--version")});
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Every progress window that comes on screen while it lives.
struct ProgressWindowsShown : QObject {
  // Filters the events of the whole application, so a progress window is caught whichever code
  // creates it.
  ProgressWindowsShown() { qApp->installEventFilter(this); }
  bool eventFilter(QObject *watched, QEvent *event) override {
    // Only Show events of progress windows count; the set keeps a window shown twice as one.
    // Returning false lets every event through unchanged.
    if (event->type() == QEvent::Show && qobject_cast<UpdateProgressDlg *>(watched))
      shown.insert(watched);
    return false;
  }
  // Pointers are kept only for counting; the windows may be deleted afterwards.
  QSet<QObject *> shown;
};
// Checks from the menu and waits for the check to end: the one message it
// showed, or a note of what else happened.
QString answerFromTheMenu(App &app, FakeDesktop &fake) {
  // The spy exists before the trigger, so no finished signal after the trigger is missed.
  QSignalSpy done(&probe(app).updater(), &Updater::finished);
  probe(app).menuBar().item(QStringLiteral("MenuCheckUpdate"))->trigger();
  // Returns a note in angle brackets instead of a text, so QCOMPARE prints what went wrong rather
  // than an empty string.
  if (!done.wait(15000))
    return QStringLiteral("<the check did not end>");
  // Exactly one message is the answer; zero or several are reported by their count.
  if (fake.msgBox.shown.size() != 1)
    return QStringLiteral("<%1 messages>").arg(fake.msgBox.shown.size());
  return fake.msgBox.shown.at(0).text;
}
} // namespace

class TestUpdater : public QObject {
  Q_OBJECT
  TestEnvironment env;
  // The folder TMPDIR points to for this run, where the updater stages its downloads.
  QTemporaryDir temporary;
  // Holds key.pem and the copy of the default archive that update-sign signs.
  QTemporaryDir keys;
  // Printed by keygen and given to every EngineConfig.
  QString publicKey;
  // The bytes served for every published release unless publish is given others.
  QByteArray archive;
  // update-sign's signature of archive, written into each enclosure.
  QByteArray signature;
  // Signs each feed document with the same key.
  std::unique_ptr<FeedSigner> signer;
  // When the published feed was signed; none: an hour ago. It may be used
  // for thirty days.
  QDateTime signedAt;
  // Every route it serves is set by publish or by a test; requested lists the paths asked for.
  TestHttpServer https{TestHttpServer::Transport::Tls};

  // The folder, under the generic configuration location, where the skipped version is stored;
  // init deletes the file there before each test.
  static QString harrowend() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Harrowend/");
  }

  // Publishes with other archive bytes and signature, then restores the fields, so a later publish
  // serves the default archive again; the routes set here stay until that happens.
  void publish(const QList<Release> &releases, const QByteArray &bytes,
               const QByteArray &signedBy) {
    // Copies of the fields, not references, since both are reassigned below.
    const QByteArray keep = archive, keepSignature = signature;
    archive = bytes;
    signature = signedBy;
    publish(releases);
    archive = keep;
    signature = keepSignature;
  }

  // Each release becomes one RSS item, and all items share one archive and signature. The
  // enclosure points at /skirmora-<version>.tar.gz on the test server, with the archive's length.
  void publish(const QList<Release> &releases) {
    QByteArray items;
    for (const Release &r : releases)
      items += "<item><title>Skirmora " + r.display + "</title><description><![CDATA[" +
               r.description + "]]></description>" +
               (r.notesLink.isEmpty()
                    ? QByteArray()
                    : "<up:releaseNotesLink>" + r.notesLink + "</up:releaseNotesLink>") +
               "<up:version>" + r.version + "</up:version><up:shortVersionString>" + r.display +
               "</up:shortVersionString><enclosure url=\"" +
               https.url("/skirmora-" + r.version + ".tar.gz").toEncoded() + "\" length=\"" +
               QByteArray::number(archive.size()) +
               "\" type=\"application/octet-stream\" up:edSignature=\"" + signature + "\"/></item>";
    // A route per release, answered with status 200 and the current archive.
    for (const Release &r : releases)
      https.routes["/skirmora-" + QString::fromLatin1(r.version) + ".tar.gz"] = {
          200, archive, {}, -1, false};
    // An invalid signedAt means one hour ago. The feed is valid for thirty days from then: signed
    // 31 days ago, as in anExpiredFeedIsNoInformation, it expired a day before the check.
    const QDateTime published =
        signedAt.isValid() ? signedAt : QDateTime::currentDateTimeUtc().addSecs(-3600);
    // The whole document is signed, so any change to it after this point would fail verification.
    https.routes["/appcast.xml"] = {
        200,
        signer->sign("<?xml version=\"1.0\" encoding=\"utf-8\"?><rss "
                     "version=\"2.0\" xmlns:up=\"" +
                     QByteArray(AppcastNamespace) + "\"><channel><title>Skirmora</title>" +
                     feedDates(published, published.addDays(30)) + items + "</channel></rss>"),
        {},
        -1,
        false};
  }

  EngineConfig config() const {
    EngineConfig c;
    c.feedUrl = https.url(QStringLiteral("/appcast.xml"));
    c.publicKey = publicKey;
    c.runningVersion = {1, 2, 3, 45};
    c.trustedCertificates = https.certificatePem();
    // Two seconds without data count as a stall; the trickled downloads send more often than that.
    c.stallTimeout = std::chrono::milliseconds(2000);
    return c;
  }

  // Leaves a preferences file that asks for the check at start-up.
  void checkAtStart(bool on) {
    // With no network this App sends nothing to the server; it only opens, changes CheckAtStart
    // and writes the preferences the test's next App reads.
    FakeDesktop fake;
    fake.network.connected = false;
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
    app.Event_Open();
    editSettings(app, [&](Settings &s) { s.CheckAtStart = on; });
    QVERIFY(app.WritePreferences());
  }

  // button is a pointer to one of the window's button getters; the watch then clicks that button
  // on every update window.
  static void answer(ModalWatch &watch, QPushButton &(UpdateDlg::*button)() const) {
    watch.onUpdate = [button](UpdateDlg &d) { (d.*button)().click(); };
  }

  // A check, Install chosen, and the download started: the app with its
  // progress window up, until the test ends it.
  struct Downloading {
    // Members are built in the order declared: the fake desktop and engine before the App that
    // uses them, and the spy after the App whose updater it watches.
    explicit Downloading(const EngineConfig &engine) : engine(engine) {}
    FakeDesktop fake;
    EngineConfig engine;
    App app{fake.desktop, testResourcesFolder(), {.engineConfig = engine}};
    ModalWatch watch;
    QSignalSpy done{&probe(app).updater(), &Updater::finished};
  };
  // Writes preferences without the start-up check, so opening shows no update window; the watch is
  // attached after opening and answers Install. Returns while the download runs; the caller waits
  // on done.
  std::unique_ptr<Downloading> startDownload(const EngineConfig &engine) {
    checkAtStart(false);
    auto d = std::make_unique<Downloading>(engine);
    d->app.Event_Open();
    d->watch.attach(d->fake.modal);
    answer(d->watch, &UpdateDlg::PBInstall);
    probe(d->app).menuBar().item(QStringLiteral("MenuCheckUpdate"))->trigger();
    return d;
  }
  // Folders named skirmora-update-* in the temporary folder; tests expect none left once the
  // updater has finished.
  static QStringList stagingFolders() {
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("skirmora-update-*")}, QDir::AllEntries | QDir::Hidden);
  }
  // Sends the default archive chunk bytes every everyMs. With trickle(500, 100), 5000 bytes a
  // second, the 200000-byte archive would take about 40 s.
  void trickle(qsizetype chunk, int everyMs) {
    auto &route = https.routes[QStringLiteral("/skirmora-1.10.0.7.tar.gz")];
    route.trickle = std::chrono::milliseconds(everyMs);
    route.trickleChunk = chunk;
  }

private slots:
  void initTestCase() {
    // The updater's folders go to a temporary folder of this run alone.
    QVERIFY(temporary.isValid());
    // Set before any App exists; on Unix QDir::tempPath follows TMPDIR, so stagingFolders looks
    // where the updater stages.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    QVERIFY(keys.isValid());
    const QString key = keys.filePath(QStringLiteral("key.pem"));
    // keygen writes the private key to key.pem and prints the public key.
    publicKey = QString::fromLatin1(runSign({QStringLiteral("keygen"), key}));
    // 200000 bytes from (i * 131) % 251, the same on every run; for i = 2 the byte is 262 % 251 =
    // 11.
    for (int i = 0; i < 200000; ++i)
      archive += char((i * 131) % 251);
    // update-sign signs a file, so the bytes are written out first.
    writeBytes(keys.filePath(QStringLiteral("a.tar.gz")), archive);
    signature = runSign({QStringLiteral("sign"), key, keys.filePath(QStringLiteral("a.tar.gz"))});
    signer = std::make_unique<FeedSigner>(key);
    QVERIFY(signer->valid());
    QString why;
    // Without the server no test can run; why carries its reason into the failure.
    QVERIFY2(https.start(&why), qPrintable(why));
  }

  void init() {
    // Every test starts with a feed signed an hour ago, no skipped version, an empty request log
    // and only the default release.
    signedAt = {};
    QFile::remove(harrowend() + QString::fromLatin1(SkippedVersion::FileName));
    https.requested.clear();
    publish({Release{}});
  }

  void startUpOffersTheUpdateAfterTheInformationWindow() {
    Release r;
    // Markup, a remote image and a script: the notes must come out as plain text, and the image
    // must never be fetched.
    r.description = "<p>New <b>rockets</b>.</p><img src=\"" +
                    https.url(QStringLiteral("/tracker.png")).toEncoded() +
                    "\"><script>alert(1)</script>";
    r.notesLink = "https://www.harrowend.example/notes/1.10.html";
    publish({r});
    // The App below reads these preferences and checks at start-up.
    checkAtStart(true);

    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
    QString versions, notes, headline;
    bool updateShownDuringInformation = false;
    ModalWatch watch;
    watch.onUpdate = [&](UpdateDlg &dlg) {
      headline = dlg.Headline().text();
      versions = dlg.Versions().text();
      notes = dlg.Notes().toPlainText();
      // The link the dialog made opens in the browser, nothing else.
      emit dlg.Notes().anchorClicked(QUrl(QString::fromLatin1(r.notesLink)));
      emit dlg.Notes().anchorClicked(QUrl(QStringLiteral("https://elsewhere.example/")));
      dlg.PBLater().click();
    };
    // Runs while the information window is modal, so everything checked here happens before that
    // window closes.
    watch.onOther = [&](QDialog &) {
      // The check ends while the information window is up.
      QTRY_VERIFY_WITH_TIMEOUT(logRows(app).contains(QStringLiteral("didFindValidUpdate")), 15000);
      // A short wait lets an update window queued meanwhile appear before kinds is read.
      QTest::qWait(50);
      updateShownDuringInformation = watch.kinds.size() > 1;
      // Meanwhile the offer waits, with its item.
      QCOMPARE(probe(app).updater().phase(), Updater::Phase::Offering);
      QVERIFY(probe(app).updater().waitingOffer() != nullptr);
    };
    watch.attach(fake.modal);
    app.Event_Open();

    QVERIFY(!updateShownDuringInformation);
    QCOMPARE(watch.kinds, QStringList({"information", "update"}));
    // Answered "later": nothing waits any more.
    QCOMPARE(probe(app).updater().phase(), Updater::Phase::Idle);
    QVERIFY(probe(app).updater().waitingOffer() == nullptr);
    QCOMPARE(headline, english(UpdateTxt::UpdateAvailable));
    // The dialog names the announced 1.10 and the running version {1, 2, 3, 45} as "1.2.3 (Build
    // 45)".
    QCOMPARE(versions, english(UpdateTxt::UpdateVersions).arg("1.10", "1.2.3 (Build 45)"));
    QVERIFY(notes.contains(QStringLiteral("New rockets.")));
    QVERIFY(!notes.contains(QLatin1Char('<')));
    QVERIFY(notes.contains(english(UpdateTxt::ReleaseNotesLink)));
    QCOMPARE(fake.urls.opened, QList<QUrl>({QUrl(QString::fromLatin1(r.notesLink))}));
    QVERIFY(!https.requested.contains(QStringLiteral("/tracker.png")));
    QVERIFY(fake.msgBox.shown.isEmpty());

    const QStringList rows = logRows(app);
    const qsizetype at = rows.indexOf(QStringLiteral("didFindValidUpdate"));
    QVERIFY(at >= 0 && rows.size() >= at + 4);
    // The log entry for the update and the three rows after it: title, version and the enclosure's
    // signature.
    QCOMPARE(rows.mid(at, 4),
             QStringList({"didFindValidUpdate", "Title: Skirmora 1.10", "Version: 1.10",
                          "DSA Signature: " + QString::fromLatin1(signature)}));
  }

  // A build without a key is updated by the system that installed it: no box
  // at start-up, and the menu says who updates this copy, network or not.
  void withoutKeyTheMenuSaysWhoUpdatesThisCopy() {
    checkAtStart(true);
    FakeDesktop fake;
    // With the key cleared the updater does not load; the info message expected below says so.
    EngineConfig none = config();
    none.publicKey.clear();
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = none});
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("updater is not part of this build"));
    app.Event_Open();
    // The start-up check was asked for, yet nothing is shown.
    QVERIFY(fake.msgBox.shown.isEmpty());
    QVERIFY(!app.UpdaterOK());
    QAction *item = probe(app).menuBar().item(QStringLiteral("MenuCheckUpdate"));
    QVERIFY(item && item->isVisible());

    const QString elsewhere = english(UpdateTxt::UpdatedElsewhere);
    QCOMPARE(elsewhere,
             QStringLiteral("This copy of Skirmora is updated by the system that installed it."));
    item->trigger();
    fake.network.connected = false;
    item->trigger();
    QCOMPARE(fake.msgBox.shown.size(), 2);
    QCOMPARE(fake.msgBox.shown.at(0).text, elsewhere);
    QCOMPARE(fake.msgBox.shown.at(1).text, elsewhere);
    // Neither the start-up check nor the two menu checks asked the server for anything.
    QVERIFY(https.requested.isEmpty());
  }

  // A key that is there but unusable is a failure of the updater, reported
  // at start-up and by the menu (without a network, the menu says that).
  void configuredUpdaterThatCannotStartSaysSo() {
    checkAtStart(true);
    FakeDesktop fake;
    EngineConfig broken = config();
    // Not empty, so the updater is considered configured, but not usable as a key.
    broken.publicKey = QStringLiteral("bm90IGEga2V5");
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = broken});
    app.Event_Open();
    const QString failure = english(UpdateTxt::MsgUpdaterFailed);
    QCOMPARE(fake.msgBox.shown.size(), 1);
    QCOMPARE(fake.msgBox.shown.at(0).text, failure);
    QCOMPARE(fake.msgBox.shown.at(0).style, 0);
    QVERIFY(!app.UpdaterOK());
    QAction *item = probe(app).menuBar().item(QStringLiteral("MenuCheckUpdate"));
    QVERIFY(item && item->isVisible());

    item->trigger();
    // The menu repeats the start-up failure while the network is up.
    QCOMPARE(fake.msgBox.shown.size(), 2);
    QCOMPARE(fake.msgBox.shown.at(1).text, failure);

    fake.network.connected = false;
    item->trigger();
    // Without the network the menu reports no connection instead of the failure.
    QCOMPARE(fake.msgBox.shown.size(), 3);
    QCOMPARE(fake.msgBox.shown.at(2).text, english(UpdateTxt::MsgNotConnected));
    QVERIFY(https.requested.isEmpty());
  }

  void menuCheckAnswersWhenUpToDate() {
    checkAtStart(false);
    FakeDesktop fake;
    EngineConfig newest = config();
    // The engine runs as the release itself, so the feed holds nothing newer.
    newest.runningVersion = {1, 10, 0, 7};
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = newest});
    app.Event_Open();
    QVERIFY(app.UpdaterOK());
    QVERIFY(fake.msgBox.shown.isEmpty());
    // The expected message still names 1.2.3 (Build 45), though the engine runs as 1.10.0.7.
    QCOMPARE(answerFromTheMenu(app, fake),
             english(UpdateTxt::UpToDate).arg(QStringLiteral("1.2.3 (Build 45)")));
  }

  void menuCheckExplainsAFailure() {
    checkAtStart(false);
    // Without its route the feed request fails, which is reported as a network reason.
    https.routes.remove(QStringLiteral("/appcast.xml"));
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
    app.Event_Open();
    QCOMPARE(answerFromTheMenu(app, fake),
             english(UpdateTxt::CheckFailed).arg(english(UpdateTxt::ReasonNetwork)));
  }

  // A feed past its expiry says nothing: at start-up the program only logs
  // it, and the menu says the update information is out of date.
  void anExpiredFeedIsNoInformation() {
    // Signed 31 days ago with thirty days of validity.
    signedAt = QDateTime::currentDateTimeUtc().addDays(-31);
    publish({Release{}});
    checkAtStart(true);
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
    ModalWatch watch;
    watch.attach(fake.modal);
    QSignalSpy done(&probe(app).updater(), &Updater::finished);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("update failed: .*out of date")));
    app.Event_Open();
    // finished may already have come during Event_Open; the count avoids waiting for a second
    // signal that never comes.
    QVERIFY(done.count() > 0 || done.wait(15000));
    QVERIFY(fake.msgBox.shown.isEmpty());
    QCOMPARE(watch.kinds, QStringList({"information"}));
    QVERIFY(!logRows(app).contains(QStringLiteral("didFindValidUpdate")));

    // Each ignoreMessage covers one occurrence, so the menu check needs its own.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("update failed: .*out of date")));
    QCOMPARE(answerFromTheMenu(app, fake),
             english(UpdateTxt::CheckFailed).arg(english(UpdateTxt::ReasonOutOfDate)));
  }

  void skippedVersionIsNotOfferedAgainButANewerOneIs() {
    checkAtStart(true);
    {
      FakeDesktop fake;
      App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
      ModalWatch watch;
      watch.attach(fake.modal);
      answer(watch, &UpdateDlg::PBSkip);
      QSignalSpy done(&probe(app).updater(), &Updater::finished);
      app.Event_Open();
      QVERIFY(done.count() > 0 || done.wait(15000));
      QCOMPARE(watch.kinds, QStringList({"information", "update"}));
      QCOMPARE(SkippedVersion::read(harrowend() + QString::fromLatin1(SkippedVersion::FileName)),
               QStringLiteral("1.10.0.7"));
    }
    {
      FakeDesktop fake;
      App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
      ModalWatch watch;
      watch.attach(fake.modal);
      QSignalSpy done(&probe(app).updater(), &Updater::finished);
      app.Event_Open();
      QVERIFY(done.count() > 0 || done.wait(15000));
      QCOMPARE(watch.kinds, QStringList({"information"}));
      QVERIFY(fake.msgBox.shown.isEmpty());
    }
    Release newer;
    newer.version = "1.11.0.1";
    newer.display = "1.11";
    publish({Release{}, newer});
    {
      FakeDesktop fake;
      App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
      ModalWatch watch;
      QString offered;
      watch.onUpdate = [&](UpdateDlg &d) {
        offered = d.Versions().text();
        d.PBLater().click();
      };
      watch.attach(fake.modal);
      QSignalSpy done(&probe(app).updater(), &Updater::finished);
      app.Event_Open();
      QVERIFY(done.count() > 0 || done.wait(15000));
      QCOMPARE(watch.kinds, QStringList({"information", "update"}));
      QCOMPARE(offered, english(UpdateTxt::UpdateVersions).arg("1.11", "1.2.3 (Build 45)"));
    }
  }

  // Without the network the start-up check is silent: only the information window shows and the
  // server gets no request.
  void startUpWithoutNetworkShowsNothing() {
    checkAtStart(true);
    FakeDesktop fake;
    fake.network.connected = false;
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
    ModalWatch watch;
    watch.attach(fake.modal);
    app.Event_Open();
    QVERIFY(app.UpdaterOK());
    // Time for a message or window that would come late to appear.
    QTest::qWait(300);
    QVERIFY(fake.msgBox.shown.isEmpty());
    QCOMPARE(watch.kinds, QStringList({"information"}));
    QVERIFY(https.requested.isEmpty());
  }

  // The fake system names no program tree here, so Install saves the archive to Downloads and says
  // where, instead of installing it.
  void installNowDownloadsWithProgressAndSavesForAPackagedProgram() {
    checkAtStart(false);
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
    app.Event_Open();
    ModalWatch watch;
    watch.attach(fake.modal);
    answer(watch, &UpdateDlg::PBInstall);
    QSignalSpy done(&probe(app).updater(), &Updater::finished);
    bool progressSeen = false;
    // Samples, at each progress signal, whether the progress window is up; after finished the
    // window must be gone.
    QObject::connect(probe(app).updater().engine(), &AppcastEngine::downloadProgress, &app, [&] {
      progressSeen = progressSeen || (probe(app).updateWindows().progress() &&
                                      probe(app).updateWindows().progress()->isVisible());
    });
    probe(app).menuBar().item(QStringLiteral("MenuCheckUpdate"))->trigger();
    QVERIFY(done.wait(20000));
    QVERIFY(progressSeen);
    QVERIFY(!probe(app).updateWindows().progress());
    QVERIFY(logRows(app).contains(QStringLiteral("willInstallUpdate")));
    QCOMPARE(fake.msgBox.shown.size(), 1);
    const QString text = fake.msgBox.shown.at(0).text;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString saved = downloads + QStringLiteral("/skirmora-1.10.0.7.tar.gz");
    QVERIFY2(text.contains(saved), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("harrowend.example")));
    QCOMPARE(readBytes(saved), archive);
    QCOMPARE(stagingFolders(), QStringList());
  }
  // A feed that comes a byte at a time ends at its deadline, as a server
  // that cannot be reached.
  void slowFeedFailsAtItsDeadline() {
    checkAtStart(false);
    // The feed is sent slowly, every 100 ms, against a 700 ms deadline, so it is cut off before it
    // is complete.
    https.routes[QStringLiteral("/appcast.xml")].trickle = std::chrono::milliseconds(100);
    FakeDesktop fake;
    EngineConfig engine = config();
    engine.feedDeadline = std::chrono::milliseconds(700);
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = engine});
    app.Event_Open();
    QCOMPARE(answerFromTheMenu(app, fake),
             english(UpdateTxt::CheckFailed).arg(english(UpdateTxt::ReasonNetwork)));
  }

  // Below the rate floor the download ends as unreachable; the progress
  // window shows it until then.
  void slowArchiveFailsAsUnreachable() {
    // 1000 bytes every 50 ms is about 20000 bytes a second, far below the 1000000 required over a
    // 500 ms window.
    trickle(1000, 50);
    EngineConfig engine = config();
    engine.rateWindow = std::chrono::milliseconds(500);
    engine.minimumRate = 1'000'000;
    ProgressWindowsShown progress;
    auto d = startDownload(engine);
    QVERIFY(d->done.wait(15000));
    // One progress window for the whole attempt, closed before the message.
    QCOMPARE(progress.shown.size(), 1);
    QVERIFY(!probe(d->app).updateWindows().progress());
    QCOMPARE(d->fake.msgBox.shown.size(), 1);
    QCOMPARE(d->fake.msgBox.shown.at(0).text,
             english(UpdateTxt::DownloadFailed).arg(english(UpdateTxt::ReasonNetwork)));
    QCOMPARE(stagingFolders(), QStringList());
  }

  // Asking again during a download brings its window to the front; Cancel
  // ends it, with nothing to say and nothing left behind.
  void menuDuringADownloadBringsItForward() {
    // 100 bytes every 100 ms keeps the download running for the whole test, so its staging folder
    // exists while it runs.
    trickle(100, 100);
    auto d = startDownload(config());
    QTRY_VERIFY_WITH_TIMEOUT(probe(d->app).updateWindows().progress() &&
                                 probe(d->app).updateWindows().progress()->isVisible(),
                             15000);
    QCOMPARE(stagingFolders().size(), 1);
    UpdateProgressDlg *window = probe(d->app).updateWindows().progress();
    // The main window is made active first, so the progress window's activation below can only
    // come from the menu.
    probe(d->app).mw().activateWindow();
    QTRY_VERIFY(probe(d->app).mw().isActiveWindow());
    probe(d->app).menuBar().item(QStringLiteral("MenuCheckUpdate"))->trigger();
    QTRY_VERIFY(window->isActiveWindow());
    // The second trigger started no new check: the feed was fetched once.
    QCOMPARE(https.requested.count(QStringLiteral("/appcast.xml")), 1);
    window->PBCancel().click();
    QVERIFY(d->done.count() > 0 || d->done.wait(15000));
    QVERIFY(d->fake.msgBox.shown.isEmpty());
    QVERIFY(!probe(d->app).updateWindows().progress());
    QCOMPARE(stagingFolders(), QStringList());
  }

  // However slow the archive, its window shows it coming, and Cancel ends
  // it at any moment, with nothing to say and nothing left behind.
  void aSlowDownloadShowsProgressUntilCancelled_data() {
    // Number of progress changes to see before clicking Cancel.
    QTest::addColumn<int>("steps"); // progress the window shows before Cancel
    QTest::newRow("at the first bytes") << 1;
    QTest::newRow("early") << 3;
    QTest::newRow("later") << 8;
  }
  void aSlowDownloadShowsProgressUntilCancelled() {
    QFETCH(int, steps);
    trickle(500, 100);
    auto d = startDownload(config());
    QList<int> shown;
    QTRY_VERIFY_WITH_TIMEOUT(probe(d->app).updateWindows().progress(), 15000);
    UpdateProgressDlg *window = probe(d->app).updateWindows().progress();
    auto *bar = window->findChild<QProgressBar *>();
    QVERIFY(bar);
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) { shown << value; });
    // Waits for that many value changes; the values must only rise and the bar must not be full,
    // so Cancel comes mid-download.
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= steps, 30000);
    QVERIFY(window->isVisible());
    QVERIFY(std::is_sorted(shown.cbegin(), shown.cend()));
    QVERIFY(bar->value() < bar->maximum());
    window->PBCancel().click();
    QVERIFY(d->done.count() > 0 || d->done.wait(5000));
    QVERIFY(d->fake.msgBox.shown.isEmpty());
    QVERIFY(!probe(d->app).updateWindows().progress());
    QCOMPARE(stagingFolders(), QStringList());
  }

  // The temporary folder full: the message says so, and where.
  void fullTemporaryFolderIsNamed() {
    // A small filesystem filled to the brim stands in for the temporary folder.
    TinyFilesystem tiny;
    if (!tiny.mounted())
      QSKIP(qPrintable("cannot mount a small filesystem: " + tiny.whyNot()));
    QVERIFY(tiny.fill());
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tiny.path()));
    auto d = startDownload(config());
    const bool ended = d->done.wait(15000);
    // TMPDIR is restored before any check can end the test, so later tests stage in the run's own
    // folder again.
    qputenv("TMPDIR", temporary);
    QVERIFY(ended);
    QCOMPARE(d->fake.msgBox.shown.size(), 1);
    QCOMPARE(
        d->fake.msgBox.shown.at(0).text,
        english(UpdateTxt::DownloadFailed).arg(english(UpdateTxt::ReasonNoSpace).arg(tiny.path())));
    // Only the filler remains: the updater removed whatever it staged there.
    QCOMPARE(QDir(tiny.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"filler"});
  }

  void everyUpdateTextExistsInTheThreeLanguages() {
    // Every entry in all three languages: no empty text, and %1 or %2 present exactly where the
    // first language has it.
    for (int entry = 0; entry < int(UpdateTxt::Count); ++entry) {
      QStringList texts;
      for (int langage = 0; langage < 3; ++langage) {
        texts << wording(UpdateTxt(entry), langage);
        QVERIFY2(!texts.last().isEmpty(), qPrintable(QString::number(entry)));
        // The same blanks to fill in every language.
        for (const QString &mark : {QStringLiteral("%1"), QStringLiteral("%2")})
          QCOMPARE(texts.last().contains(mark), texts.first().contains(mark));
      }
    }
  }

  void theUpdateWindowSpeaksTheLanguage_data() {
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("install");
    QTest::addColumn<QString>("skip");
    // Language index 1 is French and 2 is German; the texts expected on the buttons.
    QTest::newRow("French") << 1 << "Installer"
                            << "Ignorer cette version";
    QTest::newRow("German") << 2 << "Installieren"
                            << "Diese Version überspringen";
  }
  void theUpdateWindowSpeaksTheLanguage() {
    QFETCH(int, langage);
    QFETCH(QString, install);
    QFETCH(QString, skip);
    checkAtStart(false);
    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
    app.Event_Open();
    // The setting alone changes nothing shown; SetTexts applies it before the check.
    editSettings(app, [&](Settings &s) { s.Langage = langage; });
    app.SetTexts();
    ModalWatch watch;
    QStringList shown;
    watch.onUpdate = [&](UpdateDlg &d) {
      shown << d.PBInstall().text() << d.PBSkip().text() << d.windowTitle();
      d.PBLater().click();
    };
    watch.attach(fake.modal);
    QSignalSpy done(&probe(app).updater(), &Updater::finished);
    probe(app).menuBar().item(QStringLiteral("MenuCheckUpdate"))->trigger();
    QVERIFY(done.wait(15000));
    QCOMPARE(shown, QStringList({install, skip, wording(UpdateTxt::UpdateWindowTitle, langage)}));
  }

  void installNowReplacesARelocatableTree_data() {
    QTest::addColumn<QByteArray>("newVersionLine");
    QTest::addColumn<bool>("installed");
    // The successful row last: the program quits, which ends every event
    // loop of this test run from then on.
    QTest::newRow("not the announced version")
        << QByteArray("Skirmora  Version 0.9.0 (Build 1)") << false;
    QTest::newRow("the release") << QByteArray("Skirmora  Version 1.10.0 (Build 7)") << true;
  }
  void installNowReplacesARelocatableTree() {
    QFETCH(QByteArray, newVersionLine);
    QFETCH(bool, installed);
    // The old program reports the running version {1, 2, 3, 45}.
    const QByteArray oldLine = "Skirmora  Version 1.2.3 (Build 45)";
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("skirmora"));
    QVERIFY(makeTree(root, oldLine));
    // The new tree sits in its own folder, and tar runs with -C so the archive holds that one top
    // folder.
    const QString staged = work.filePath(QStringLiteral("release/skirmora-1.10.0-Linux"));
    QVERIFY(makeTree(staged, newVersionLine));
    const QString tarball = work.filePath(QStringLiteral("release.tar.gz"));
    QProcess tar;
    tar.start(QStringLiteral("tar"),
              {QStringLiteral("-czf"), tarball, QStringLiteral("-C"),
               work.filePath(QStringLiteral("release")), QStringLiteral("skirmora-1.10.0-Linux")});
    QVERIFY(tar.waitForFinished(30000) && tar.exitCode() == 0);
    const QByteArray bytes = readBytes(tarball);
    // Served with update-sign's signature of this tarball; publish restores the default archive
    // fields afterwards.
    publish({Release{}}, bytes,
            runSign({QStringLiteral("sign"), keys.filePath(QStringLiteral("key.pem")), tarball}));

    checkAtStart(false);
    FakeDesktop fake;
    // The updater sees this copy as the program in the tree at root, which carries the relocatable
    // marker.
    fake.system.executable = root + QStringLiteral("/bin/skirmora");
    App app(fake.desktop, testResourcesFolder(), {.engineConfig = config()});
    ModalWatch watch;
    watch.attach(fake.modal);
    app.Event_Open();
    answer(watch, &UpdateDlg::PBInstall);
    QSignalSpy done(&probe(app).updater(), &Updater::finished);
    ProgressWindowsShown progress;
    probe(app).menuBar().item(QStringLiteral("MenuCheckUpdate"))->trigger();
    QVERIFY(done.wait(60000));
    // Only a successful install makes the program quit.
    QCOMPARE(app.isQuitting(), installed);
    // From the download to the end of the installation: one window.
    QCOMPARE(progress.shown.size(), 1);
    // The tree at root holds the new program only when the install succeeded; otherwise the old
    // one is left in place.
    QCOMPARE(versionOf(root + QStringLiteral("/bin/skirmora")),
             QString::fromLatin1(installed ? newVersionLine : oldLine));
    if (installed) {
      QVERIFY(fake.msgBox.shown.isEmpty());
    } else {
      QCOMPARE(fake.msgBox.shown.size(), 1);
      // Only the first line of the install-failure text is fixed; the installer's own words
      // follow.
      QVERIFY(fake.msgBox.shown.at(0).text.startsWith(
          english(UpdateTxt::InstallFailed).section(QLatin1Char('\n'), 0, 0)));
      // The installer's words name the step that failed.
      QVERIFY(fake.msgBox.shown.at(0).text.contains(
          "checking the new program: The new program reports another version than expected: " +
          QString::fromLatin1(newVersionLine)));
    }
  }
};

// The application exists before the tests run.
int main(int argc, char *argv[]) {
  GuardedApplication application(argc, argv);
  // Closing the last dialog must not quit the application in the middle of a test.
  GuardedApplication::setQuitOnLastWindowClosed(false);
  TestUpdater test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_updater.moc"
