/*
 * Tests the preferences file from the program's side: an App writes its settings as a version-5
 * file of 21 lines plus one per recent path, reads such files back, reads older versions, and
 * handles files that are missing, damaged, of the wrong kind or that cannot be written. Most tests
 * build a Fixture, which points the App at a file in a temporary folder of its own. They then
 * write bytes there and call ReadPreferences or WritePreferences. They check the values the App
 * holds, the lines on disk and the message boxes the fake desktop recorded. Tests that go through
 * Event_Open use the real "Harrowend" folder under the generic config location instead, and clear
 * it first.
 */
#include "app/App.h"
#include "game/MW.h"
#include "settings/SettingsFile.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/QuietUpdater.h"
#include "support/TestEnvironment.h"
#include "support/TextFiles.h"
#include "windows/Winfos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// The name every report text starts with, and the last part of every preferences path checked
// here.
const QString FileName = QStringLiteral("MacPrefsSkirmora.txt");
// A damaged file is kept beside the new one under its own name plus this suffix.
const QString BadSuffix = QStringLiteral(".bad");

// A version-5 file with two recent paths, as another copy of the program
// would leave it; the documents lie in `root`.
QByteArray version5File(const QString &root, const QByteArray &eol = "\n") {
  // Line layout for n paths: 0-1 version, 2-12 the five named values (the window position takes
  // two lines), 13-14 the count, then n paths, the index, CheckAtStart and its value, the
  // automatic-language line and the two keys, so 21 + n lines; here n is 2, giving 23. The first
  // path holds the same folder name as `first` from initTestCase, written as UTF-8 bytes.
  const QList<QByteArray> lines = {"PrefsVersion",
                                   "5",
                                   "Ref Length",
                                   "120.25000",
                                   "Units",
                                   "2",
                                   "Langage",
                                   "1",
                                   "Orientation",
                                   "2",
                                   "Old MW position",
                                   "42",
                                   "7",
                                   "NbrRecents",
                                   "2",
                                   root.toUtf8() + "/zo\xc3\xab/first.bef",
                                   root.toUtf8() + "/srv/second.ref",
                                   "1",
                                   "CheckAtStart",
                                   "true",
                                   "0",
                                   "b",
                                   "r"};
  // Every line, the last one included, ends with `eol`, so the "\r" and "\r\n" variants differ
  // from the usual file only in their line breaks.
  return lines.join(eol) + eol;
}

// Keeps the first `count` lines with their line breaks; e.g. firstLines(v5(), 2) is
// "PrefsVersion\n5\n". It splits on '\n' only, so it is meant for files made with the default line
// break.
QByteArray firstLines(const QByteArray &file, int count) {
  const QList<QByteArray> lines = file.split('\n');
  // With a count of zero there is no line, so no trailing break is added and the result is empty.
  return lines.mid(0, count).join('\n') + (count > 0 ? "\n" : "");
}

// An application whose preferences file lies in a folder of its own.
struct Fixture {
  // Each Fixture gets a fresh folder from the template, so tests never see one another's files.
  // PrefFile is redirected before SetTexts and before any read or write.
  explicit Fixture(const QString &configFolder)
      : dir(configFolder + QStringLiteral("/prefs-XXXXXX")) {
    app = std::make_unique<App>(fake.desktop, testResourcesFolder(), quietUpdater());
    app->prefs().PrefFile = dir.path() + QLatin1Char('/') + FileName;
    app->SetTexts();
  }
  // Read from the App each time, so tests that point PrefFile elsewhere after construction check
  // the path the App really uses.
  QString path() const { return app->prefs().PrefFile; }

  // Members are built in the order declared and destroyed in reverse, so `app` goes before the
  // folder and the fake desktop it was given.
  FakeDesktop fake;
  QTemporaryDir dir;
  std::unique_ptr<App> app;
};

// A damaged file must give exactly one box: the read error, with the same style and title that the
// write-failure reports use.
void expectReadErrorOnly(const RecordingMsgBox &box) {
  QCOMPARE(box.shown.size(), 1);
  QCOMPARE(box.shown[0].text, FileName + QStringLiteral(". Read error."));
  QCOMPARE(box.shown[0].style, 48);
  QCOMPARE(box.shown[0].title, QStringLiteral("Warning !"));
}
} // namespace

// The preferences file on disk: what is written, what is read back, and what
// becomes of files that are missing, damaged or cannot be written.
class TestPrefsFile : public QObject {
  Q_OBJECT
  TestEnvironment env;
  // Two documents that the stored paths name; a path whose file is missing
  // does not come back.
  QString docs;
  // Both documents exist on disk, because recent paths whose files are gone are dropped on
  // reading.
  QString first;
  QString second;

  // The version-5 file whose paths name this test's two documents.
  QByteArray v5(const QByteArray &eol = "\n") const { return version5File(docs, eol); }

private slots:
  // The documents are made once for all tests; none of the tests deletes them.
  void initTestCase() {
    docs = env.configFolder() + QStringLiteral("/docs");
    first = docs + QStringLiteral("/zo\u00eb/first.bef");
    second = docs + QStringLiteral("/srv/second.ref");
    for (const QString &path : {first, second}) {
      QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
      // Any content will do; the file only has to exist.
      writeBytes(path, "document");
    }
  }
  // aFrenchLocaleWritesAndReadsADecimalComma changes the default locale. Resetting it both before
  // and after each test keeps a failing test from leaving a comma locale to the next one.
  void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

  void firstStartWritesTheDefaultsInTwentyOneLines() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Removing the folder makes this a true first start, whatever an earlier test left behind.
    QDir(config + QStringLiteral("/Harrowend")).removeRecursively();

    FakeDesktop fake;
    // A German system language is what puts 2 on the Langage line of the expected file.
    fake.language.languages = {QStringLiteral("de_DE")};
    App app(fake.desktop, testResourcesFolder(), quietUpdater());
    app.Event_Open();

    const QString path = config + QStringLiteral("/Harrowend/") + FileName;
    QCOMPARE(app.prefs().PrefFile, path);
    const MW *w = app.existingMW();
    QVERIFY(w);
    // The position is where start-up placed the window: the offscreen platform
    // nudges a window off the screen's left edge once another window shows.
    const QStringList expected = {"PrefsVersion",
                                  "5",
                                  "Ref Length",
                                  "135.00000",
                                  "Units",
                                  "0",
                                  "Langage",
                                  "2",
                                  "Orientation",
                                  "1",
                                  "Old MW position",
                                  QString::number(w->contentTop()),
                                  QString::number(fake.screen.area.left()),
                                  "NbrRecents",
                                  "0",
                                  "-1",
                                  "CheckAtStart",
                                  "false",
                                  "1",
                                  "<",
                                  "="};
    // The window position lines come from the live window and the fake screen, not from fixed
    // numbers.
    QCOMPARE(linesOf(path), expected);
    // The first start is silent apart from the information window.
    QVERIFY(fake.msgBox.shown.isEmpty());
    // The keys read back reach the information window as well as the settings.
    QCOMPARE(app.winfos().LeftBottomKey(), QStringLiteral("<"));
    QCOMPARE(app.winfos().RightBottomKey(), QStringLiteral("="));
    QCOMPARE(app.settings().Longueur, 135.0);
  }

  // Each setting is changed to a value other than its default, so a value that is not written or
  // not read shows up as a mismatch.
  void aWrittenFileReadsBackEveryValue() {
    Fixture a(env.configFolder());
    App &app = *a.app;
    editSettings(app, [&](Settings &s) { s.Longueur = 0.5; });
    editSettings(app, [&](Settings &s) { s.Unit = 3; });
    editSettings(app, [&](Settings &s) { s.Langage = 1; });
    editSettings(app, [&](Settings &s) { s.AutoLangage = false; });
    editSettings(app, [&](Settings &s) { s.Orientation = 2; });
    editSettings(app, [&](Settings &s) { s.CheckAtStart = true; });
    app.recents().AddRecent(FileRef(first));
    app.recents().AddRecent(FileRef(second));
    editSettings(app, [&](Settings &s) { s.RecentIndex = 1; });
    editSettings(app, [&](Settings &s) { s.LeftBottomKey = QStringLiteral("x"); });
    editSettings(app, [&](Settings &s) { s.RightBottomKey = QStringLiteral("é"); });
    // The file is written only here, so the lines checked below come from this write.
    QVERIFY(app.WritePreferences());

    const QStringList lines = linesOf(a.path());
    // 21 lines plus the two recent paths.
    QCOMPARE(lines.size(), 23);
    // Five decimals with no leading zero: 0.5 is written ".50000".
    QCOMPARE(lines[3], QStringLiteral(".50000"));

    // A second App with its own fake desktop reads the file, so nothing can come from the first
    // App's memory.
    FakeDesktop fake;
    App back(fake.desktop, testResourcesFolder(), quietUpdater());
    back.prefs().PrefFile = a.path();
    back.ReadPreferences();
    QVERIFY(fake.msgBox.shown.isEmpty());
    QCOMPARE(back.settings().Longueur, 0.5);
    QCOMPARE(back.settings().Unit, 3);
    QCOMPARE(back.texts().Langage(), 1);
    QCOMPARE(back.texts().AutoLangage(), false);
    QCOMPARE(back.settings().Orientation, 2);
    QCOMPARE(back.settings().CheckAtStart, true);
    // The list in its order: by display text.
    QCOMPARE(back.recents().paths(), (QStringList{second, first}));
    QCOMPARE(back.settings().RecentIndex, 1);
    QCOMPARE(back.winfos().LeftBottomKey(), QStringLiteral("x"));
    QCOMPARE(back.winfos().RightBottomKey(), QStringLiteral("é"));
    // Reading a sound file does not rewrite it.
    QCOMPARE(linesOf(a.path()), lines);
  }

  // Files of versions 2 to 5 share the head up to the paths. Each row gives what that version adds
  // after the paths and the values it should produce.
  void eachVersionReadsOnlyItsOwnLines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("autoLangage");
    QTest::addColumn<int>("langage");
    QTest::addColumn<bool>("checkAtStart");
    QTest::addColumn<int>("recentIndex");
    QTest::addColumn<QString>("bombKey");
    QTest::addColumn<QString>("rocketKey");
    const QByteArray head = "PrefsVersion\n%v\nRef Length\n100.00000\nUnits\n1\nLangage\n1\n"
                            "Orientation\n2\nOld MW position\n10\n20\nNbrRecents\n1\n%p\n";
    // Fills in the version digit and the single path `second`, then appends the lines that version
    // has after the paths.
    auto file = [&head, this](char v, const QByteArray &rest) {
      return QByteArray(head).replace("%v", QByteArray(1, v)).replace("%p", second.toUtf8()) + rest;
    };
    // Version 2 has no index, no automatic line and no keys; the two lines
    // after the paths are the update pair, whatever they hold.
    QTest::newRow("v2") << file('2', "whatever\nTRUE\n") << true << 1 << true << -1 << "<"
                        << "=";
    // Version 3 adds the automatic line: 0 turns automatic language off and keeps the file's
    // Langage, 1. With no index line the index stays -1.
    QTest::newRow("v3 automatic off")
        << file('3', "CheckAtStart\nfalse\n0\n") << false << 1 << false << -1 << "<"
        << "=";
    // Version 4 adds the index line just before CheckAtStart.
    QTest::newRow("v4 reads the index")
        << file('4', "0\nCheckAtStart\ntrue\n0\n") << false << 1 << true << 0 << "<"
        << "=";
    // Only version 5 has the two key lines; the earlier rows keep the default keys.
    QTest::newRow("v5 reads the keys")
        << file('5', "0\nCheckAtStart\ntrue\n0\nq\nw\n") << false << 1 << true << 0 << "q"
        << "w";
  }
  void eachVersionReadsOnlyItsOwnLines() {
    QFETCH(QByteArray, file);
    QFETCH(bool, autoLangage);
    QFETCH(int, langage);
    QFETCH(bool, checkAtStart);
    QFETCH(int, recentIndex);
    QFETCH(QString, bombKey);
    QFETCH(QString, rocketKey);
    Fixture a(env.configFolder());
    App &app = *a.app;
    // As the system check leaves them.
    editSettings(app, [&](Settings &s) { s.AutoLangage = true; });
    editSettings(app, [&](Settings &s) { s.Langage = 0; });
    // Replaces the file the Fixture would otherwise create, before the first read.
    writeBytes(a.path(), file);

    app.ReadPreferences();

    QVERIFY(a.fake.msgBox.shown.isEmpty());
    QCOMPARE(app.settings().Longueur, 100.0);
    QCOMPARE(app.settings().Unit, 1);
    QCOMPARE(app.settings().Orientation, 2);
    QCOMPARE(app.texts().AutoLangage(), autoLangage);
    QCOMPARE(app.texts().Langage(), langage);
    QCOMPARE(app.settings().CheckAtStart, checkAtStart);
    QCOMPARE(app.recents().paths(), QStringList{second});
    QCOMPARE(app.settings().RecentIndex, recentIndex);
    QCOMPARE(app.winfos().LeftBottomKey(), bombKey);
    QCOMPARE(app.winfos().RightBottomKey(), rocketKey);
    // An older file is read, not rewritten.
    QCOMPARE(readBytes(a.path()), file);
  }

  // When the automatic line is 1, the language comes from the system and the file's Langage of 2
  // is ignored. French gives 1; English and Spanish both give 0. When the line is 0, the file's 2
  // stands.
  void theAutomaticLineTakesTheSystemLanguage_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QByteArray>("automaticLine");
    QTest::addColumn<int>("langage");
    QTest::addColumn<bool>("autoLangage");
    QTest::newRow("automatic on an English system") << "en_GB" << QByteArray("1") << 0 << true;
    QTest::newRow("automatic on a French system") << "fr_FR" << QByteArray("1") << 1 << true;
    QTest::newRow("automatic on a Spanish system") << "es_ES" << QByteArray("1") << 0 << true;
    QTest::newRow("chosen German") << "en_GB" << QByteArray("0") << 2 << false;
  }
  void theAutomaticLineTakesTheSystemLanguage() {
    QFETCH(QString, system);
    QFETCH(QByteArray, automaticLine);
    QFETCH(int, langage);
    QFETCH(bool, autoLangage);
    Fixture a(env.configFolder());
    // Set before reading, because the automatic line is resolved while the file is read.
    a.fake.language.languages = {system};
    // The file's Langage line holds 2, which only the "chosen German" row keeps.
    writeBytes(a.path(), QByteArray("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n2\n"
                                    "Orientation\n1\nOld MW position\n0\n0\nNbrRecents\n0\n-1\n"
                                    "CheckAtStart\nfalse\n") +
                             automaticLine + "\n<\n=\n");
    a.app->ReadPreferences();
    QCOMPARE(a.app->texts().Langage(), langage);
    QCOMPARE(a.app->texts().AutoLangage(), autoLangage);
  }

  // Files written on other systems may end their lines with a carriage return alone or with both
  // characters. Every row must read back the same values as the line-feed file.
  void anyLineBreakReadsTheSameValues_data() {
    QTest::addColumn<QByteArray>("eol");
    QTest::newRow("line feed") << QByteArray("\n");
    QTest::newRow("carriage return") << QByteArray("\r");
    QTest::newRow("both") << QByteArray("\r\n");
  }
  void anyLineBreakReadsTheSameValues() {
    QFETCH(QByteArray, eol);
    Fixture a(env.configFolder());
    writeBytes(a.path(), v5(eol));
    a.app->ReadPreferences();
    App &app = *a.app;
    QVERIFY(a.fake.msgBox.shown.isEmpty());
    QCOMPARE(app.settings().Longueur, 120.25);
    QCOMPARE(app.texts().Langage(), 1);
    QCOMPARE(app.recents().paths(), (QStringList{second, first}));
    QCOMPARE(app.settings().RecentIndex, 1);
    QCOMPARE(app.settings().CheckAtStart, true);
    QCOMPARE(app.winfos().LeftBottomKey(), QStringLiteral("b"));
    QCOMPARE(app.winfos().RightBottomKey(), QStringLiteral("r"));
  }

  // The length is written and read with the default locale's decimal sign, so a French locale
  // gives "135,00000" and ",50000".
  void aFrenchLocaleWritesAndReadsADecimalComma() {
    // Set before the Fixture so that the App is built under the French locale; init and cleanup
    // restore English.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Fixture a(env.configFolder());
    QVERIFY(a.app->WritePreferences());
    QCOMPARE(linesOf(a.path()).value(3), QStringLiteral("135,00000"));

    editSettings(*a.app, [&](Settings &s) { s.Longueur = 0.5; });
    QVERIFY(a.app->WritePreferences());
    QCOMPARE(linesOf(a.path()).value(3), QStringLiteral(",50000"));

    // Set to 1.0 first, so that reading 0.5 can only have come from the file with its comma.
    editSettings(*a.app, [&](Settings &s) { s.Longueur = 1.0; });
    a.app->ReadPreferences();
    QVERIFY(a.fake.msgBox.shown.isEmpty());
    QCOMPARE(a.app->settings().Longueur, 0.5);
  }

  // A missing file is not damage: no message, and a default file of 21 lines is written.
  void aMissingFileIsCreatedSilently() {
    Fixture a(env.configFolder());
    QVERIFY(!QFile::exists(a.path()));
    a.app->ReadPreferences();
    QVERIFY(a.fake.msgBox.shown.isEmpty());
    QCOMPARE(linesOf(a.path()).size(), 21);
  }

  // Each row damages the file in a different place. keptPaths counts the recent paths that still
  // come back: cut at 16 lines, only one of the two paths was read and the list is dropped; cut at
  // 21 lines, both paths and the index were read before the keys ran out.
  void aDamagedFileIsReportedAndRewritten_data() {
    QTest::addColumn<QByteArray>("file");
    // Paths read in full before the damage stay, as everything read before it.
    QTest::addColumn<int>("keptPaths");
    const QByteArray good = v5();
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("cut after the version") << firstLines(good, 2) << 0;
    QTest::newRow("cut inside the paths") << firstLines(good, 16) << 0;
    QTest::newRow("cut before the keys") << firstLines(good, 21) << 2;
    QTest::newRow("cut inside the last line") << good.left(good.size() - 2) << 2;
    // Noise without line breaks: far fewer lines than a preferences file.
    QByteArray noise(4096, '\0');
    // A fixed seed makes the noise the same on every run.
    QRandomGenerator random(20150302);
    // Line breaks are excluded, so the 4096 bytes form a single line and the file has far too few
    // lines.
    for (char &c : noise) {
      do
        c = char(random.bounded(256));
      while (c == '\n' || c == '\r');
    }
    QTest::newRow("random bytes") << noise << 0;
    // The largest int as a count must be refused without trying to read or reserve that many
    // lines; the time limit in the test catches a read that tries.
    QTest::newRow("count 2147483647")
        << QByteArray(good).replace("NbrRecents\n2\n", "NbrRecents\n2147483647\n") << 0;
    QTest::newRow("negative count")
        << QByteArray(good).replace("NbrRecents\n2\n", "NbrRecents\n-3\n") << 0;
    // Nine paths where only two exist: the lines after them are taken as paths until the file runs
    // out, so nothing is kept.
    QTest::newRow("count past the lines")
        << QByteArray(good).replace("NbrRecents\n2\n", "NbrRecents\n9\n") << 0;
    // The head is whole, but the size alone, more than SettingsFile::MaxBytes, makes the file
    // damaged.
    QTest::newRow("larger than any preferences file")
        << good + QByteArray(SettingsFile::MaxBytes, '\n') << 0;
  }
  void aDamagedFileIsReportedAndRewritten() {
    QFETCH(QByteArray, file);
    QFETCH(int, keptPaths);
    Fixture a(env.configFolder());
    writeBytes(a.path(), file);

    // A second is far more than a sound read needs, so a read that loops over a huge count or a
    // huge file fails here.
    QElapsedTimer clock;
    clock.start();
    a.app->ReadPreferences();
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

    expectReadErrorOnly(a.fake.msgBox);
    // The user's file is kept beside the new one, as it was.
    QVERIFY(QFile::exists(a.path() + BadSuffix));
    // The .bad copy must hold the user's bytes unchanged, even for the empty file.
    QCOMPARE(readBytes(a.path() + BadSuffix), file);
    // A list cut short is not taken at all.
    QCOMPARE(a.app->recents().NbrRecents(), keptPaths);
    // The rewritten file is a whole version-5 file that reads without a word.
    const QStringList lines = linesOf(a.path());
    // The rewrite keeps what was read before the damage, so its line count follows keptPaths.
    QCOMPARE(lines.size(), 21 + keptPaths);
    QCOMPARE(lines[1], QStringLiteral("5"));
    // A fresh App reading the rewritten file must find nothing to report.
    FakeDesktop fake;
    App back(fake.desktop, testResourcesFolder(), quietUpdater());
    back.prefs().PrefFile = a.path();
    back.ReadPreferences();
    QVERIFY(fake.msgBox.shown.isEmpty());
  }

  // An older .bad file is replaced by the newer damaged file, not kept next to it.
  void onlyTheNewestDamagedFileIsKept() {
    Fixture a(env.configFolder());
    writeBytes(a.path() + BadSuffix, "older damaged file");
    writeBytes(a.path(), "newer damaged file");
    a.app->ReadPreferences();
    expectReadErrorOnly(a.fake.msgBox);
    QCOMPARE(readBytes(a.path() + BadSuffix), QByteArray("newer damaged file"));
    // With Hidden in the filter, a leftover hidden temporary file would also show up here and fail
    // the test.
    QCOMPARE(QDir(a.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({FileName, FileName + BadSuffix}));
  }

  // Only a regular file is read, and never followed through a link: anything
  // else in its place is a damaged file that stays where it is, and the
  // rewrite refuses to replace it.
  void anythingButARegularFileIsLeftWhereItIs_data() {
    // A fifo blocks whoever opens it for reading until a writer comes, /dev/zero never ends, and
    // the two links test that the path is not followed.
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a link to an endless device") << "zero";
    QTest::newRow("a link to a settings file elsewhere") << "link";
    QTest::newRow("a broken link") << "broken";
  }
  void anythingButARegularFileIsLeftWhereItIs() {
    QFETCH(QString, kind);
    Fixture a(env.configFolder());
    const QString elsewhere = a.dir.filePath(QStringLiteral("elsewhere.txt"));
    QString target;
    if (kind == QLatin1String("fifo")) {
      QCOMPARE(::mkfifo(QFile::encodeName(a.path()).constData(), 0600), 0);
    } else {
      // The "broken" link points at `elsewhere`, which is never created for that row.
      target = kind == QLatin1String("zero") ? QStringLiteral("/dev/zero") : elsewhere;
      if (kind == QLatin1String("link"))
        writeBytes(elsewhere, v5());
      QVERIFY(QFile::link(target, a.path()));
    }
    // A reader stuck in opening the pipe is let go after a while, so that
    // the test fails instead of hanging.
    std::jthread rescue([path = QFile::encodeName(a.path())](std::stop_token stop) {
      // At most 100 ticks of 50 ms. The first 40 ticks, two seconds, only wait; a read that must
      // finish within a second is done by then unless it is stuck. After that, each tick opens the
      // path for writing without blocking. For a fifo with a blocked reader, this open releases
      // it, and closing gives that reader end of file. The jthread's destructor asks it to stop
      // and joins it at the end of the test.
      for (int tick = 0; tick < 100 && !stop.stop_requested(); ++tick) {
        QThread::msleep(50);
        // For a broken link the open fails on every tick, so the loop runs until stop is
        // requested.
        const int fd = tick < 40 ? -1 : ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          ::close(fd);
          return;
        }
      }
    });

    QElapsedTimer clock;
    clock.start();
    a.app->ReadPreferences();
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));

    const QList<RecordingMsgBox::Shown> &shown = a.fake.msgBox.shown;
    // Two reports: the thing in the file's place is a read error, and the rewrite then refuses to
    // replace it.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, FileName + QStringLiteral(". Read error."));
    QCOMPARE(shown[1].text, FileName + QStringLiteral("\nInvalid name or file already exist."));
    // Nothing read from it, nothing replaced, nothing created through it.
    QCOMPARE(a.app->settings().Longueur, 135.0);
    // Unlike a damaged regular file, the thing in the file's place is not renamed to the .bad
    // name.
    QVERIFY(!QFile::exists(a.path() + BadSuffix));
    const QFileInfo now(a.path());
    if (kind == QLatin1String("fifo")) {
      // lstat looks at the path itself, so the test sees the fifo still standing there.
      struct stat st {};
      QCOMPARE(::lstat(QFile::encodeName(a.path()).constData(), &st), 0);
      QVERIFY(S_ISFIFO(st.st_mode));
    } else {
      QVERIFY(now.isSymLink());
      QCOMPARE(now.symLinkTarget(), target);
    }
    // The settings file the link points at is neither read nor overwritten.
    if (kind == QLatin1String("link"))
      QCOMPARE(readBytes(elsewhere), v5());
    // Writing through the broken link would have created its target.
    if (kind == QLatin1String("broken"))
      QVERIFY(!QFileInfo::exists(elsewhere));
    // Later writes refuse it too.
    QVERIFY(!a.app->WritePreferences());
    QVERIFY(!QFile::exists(a.path() + BadSuffix));
  }

  // Whatever stands in the place of the "Harrowend" folder, the file's path
  // stays inside it, and nothing is written beside it.
  void aFolderThatCannotBeMadeIsReported_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a file") << "file";
    QTest::newRow("a broken link") << "broken";
  }
  void aFolderThatCannotBeMadeIsReported() {
    QFETCH(QString, obstacle);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString folder = config + QStringLiteral("/Harrowend");
    // The link's target lies in a folder that does not exist, so following the link could only
    // fail or create folders outside "Harrowend".
    const QString missing = config + QStringLiteral("/nowhere/Harrowend");
    QDir(folder).removeRecursively();
    // The config folder must exist for the obstacle to be put into it.
    QVERIFY(QDir().mkpath(config));
    if (obstacle == QLatin1String("file"))
      writeBytes(folder, "a file of the user's");
    else
      QVERIFY(QFile::link(missing, folder));

    FakeDesktop fake;
    App app(fake.desktop, testResourcesFolder(), quietUpdater());
    app.Event_Open();

    // The path is still built inside the folder that could not be made, not moved somewhere else.
    QCOMPARE(app.prefs().PrefFile, folder + QLatin1Char('/') + FileName);
    QCOMPARE(fake.msgBox.shown.size(), 1);
    QCOMPARE(fake.msgBox.shown[0].text,
             QStringLiteral("Harrowend\nInvalid name or file already exist."));
    QCOMPARE(fake.msgBox.shown[0].title, QStringLiteral("Warning !"));
    // The write then fails in turn, with a second report that names the file instead of the
    // folder.
    QVERIFY(!app.WritePreferences());
    QCOMPARE(fake.msgBox.shown.size(), 2);
    QCOMPARE(fake.msgBox.shown[1].text, FileName + QStringLiteral("\nDestination does not exist."));
    // Only the obstacle stands in the config folder: no file or folder was written beside it.
    QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Harrowend")});
    QVERIFY(!QFileInfo::exists(missing));
    if (obstacle == QLatin1String("file"))
      QCOMPARE(readBytes(folder), QByteArray("a file of the user's"));
    // Removes the file or the link itself, so that later starts can make the folder again.
    QFile::remove(folder);
  }

  // A recent path written in an 8-bit encoding by an older copy costs that
  // path at most, never the user's other settings: read as Latin-1 it still
  // names its file when the name's letters are Latin-1 ones, and is dropped
  // as a vanished file otherwise.
  void aLatin1PathKeepsEveryOtherValue_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<int>("recentIndex");
    // The file holds a single byte where the UTF-8 name has two. Read as Latin-1, that byte gives
    // back the name of `first`, so both paths and the index 1 survive.
    QTest::newRow("names its file")
        << QByteArray("zo\xc3\xab") << QByteArray("zo\xeb") << QStringList{second, first} << 1;
    // Written as "zoř" in an encoding where "\xf8" is "ř", read as "zoø".
    QTest::newRow("names no file")
        << QByteArray("zo\xc3\xab") << QByteArray("zo\xf8") << QStringList{second} << -1;
  }
  void aLatin1PathKeepsEveryOtherValue() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QStringList, kept);
    QFETCH(int, recentIndex);
    Fixture a(env.configFolder());
    // Only the path line changes; every other line stays as in v5().
    writeBytes(a.path(), v5().replace(from, to));
    a.app->ReadPreferences();
    // An unreadable path is not damage: no report, and every other value is read as usual.
    QVERIFY(a.fake.msgBox.shown.isEmpty());
    App &app = *a.app;
    QCOMPARE(app.settings().Longueur, 120.25);
    QCOMPARE(app.settings().Unit, 2);
    QCOMPARE(app.settings().Orientation, 2);
    QCOMPARE(app.recents().paths(), kept);
    QCOMPARE(app.settings().RecentIndex, recentIndex);
    QCOMPARE(app.settings().CheckAtStart, true);
    QCOMPARE(app.winfos().LeftBottomKey(), QStringLiteral("b"));
    // Written back, what is kept is UTF-8.
    QVERIFY(app.WritePreferences());
    QCOMPARE(linesOf(a.path()).mid(15, kept.size()), kept);
  }

  void whatWasReadBeforeTheDamageStays() {
    Fixture a(env.configFolder());
    writeBytes(a.path(), firstLines(v5(), 6));
    a.app->ReadPreferences();
    expectReadErrorOnly(a.fake.msgBox);
    QCOMPARE(a.app->settings().Longueur, 120.25);
    QCOMPARE(a.app->settings().Unit, 2);
    // Not reached: defaults.
    QCOMPARE(a.app->texts().Langage(), 0);
    QCOMPARE(a.app->settings().Orientation, 1);
    QCOMPARE(a.app->winfos().LeftBottomKey(), QStringLiteral("<"));
    const QStringList lines = linesOf(a.path());
    // The rewrite keeps the values read before the damage, not the defaults.
    QCOMPARE(lines.value(3), QStringLiteral("120.25000"));
    QCOMPARE(lines.value(5), QStringLiteral("2"));
  }

  // A folder at the file's path can neither be read as the file nor replaced by the rewrite, so
  // both reports appear, in that order.
  void aFileThatCannotBeReadIsReportedThenTheWriteFailureToo() {
    Fixture a(env.configFolder());
    // A folder where the file should be: it exists but reads as nothing.
    QVERIFY(QDir().mkpath(a.path()));
    a.app->ReadPreferences();
    const QList<RecordingMsgBox::Shown> &shown = a.fake.msgBox.shown;
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, FileName + QStringLiteral(". Read error."));
    QCOMPARE(shown[1].text, FileName + QStringLiteral("\nInvalid name or file already exist."));
    QCOMPARE(shown[1].title, QStringLiteral("Warning !"));
  }

  // When the folder itself is missing, the failure is not a damaged file. There is one report,
  // about the destination, the value in memory stays, and no file or .bad copy is created.
  void anyOtherErrorIsReportedAndNothingIsWritten() {
    Fixture a(env.configFolder());
    a.app->prefs().PrefFile = a.dir.path() + QStringLiteral("/missing/") + FileName;
    editSettings(*a.app, [&](Settings &s) { s.Longueur = 77.0; });
    a.app->ReadPreferences();
    QCOMPARE(a.fake.msgBox.shown.size(), 1);
    QCOMPARE(a.fake.msgBox.shown[0].text,
             FileName + QStringLiteral("\nDestination does not exist."));
    QCOMPARE(a.app->settings().Longueur, 77.0);
    // Nothing is created on the way, not even the missing folder.
    QVERIFY(!QFile::exists(a.app->prefs().PrefFile));
  }

  // Root ignores file modes, so the place is made unwritable by what stands
  // there instead.
  void aFailedWriteIsReportedAndReturnsFalse_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("report");
    QTest::newRow("a folder in the file's place")
        << "folder" << FileName + QStringLiteral("\nInvalid name or file already exist.");
    QTest::newRow("a file in the folder's place")
        << "file" << FileName + QStringLiteral("\nDestination does not exist.");
  }
  void aFailedWriteIsReportedAndReturnsFalse() {
    QFETCH(QString, obstacle);
    QFETCH(QString, report);
    Fixture a(env.configFolder());
    if (obstacle == QLatin1String("folder")) {
      QVERIFY(QDir().mkpath(a.path()));
    } else {
      // A plain file named like the folder, so the file's folder cannot exist.
      const QString notAFolder = a.dir.path() + QStringLiteral("/Harrowend");
      writeBytes(notAFolder, "plain file");
      a.app->prefs().PrefFile = notAFolder + QLatin1Char('/') + FileName;
    }
    // Each obstacle gives exactly one report, with the same style and title as the read error.
    QVERIFY(!a.app->WritePreferences());
    QCOMPARE(a.fake.msgBox.shown.size(), 1);
    QCOMPARE(a.fake.msgBox.shown[0].text, report);
    QCOMPARE(a.fake.msgBox.shown[0].style, 48);
    QCOMPARE(a.fake.msgBox.shown[0].title, QStringLiteral("Warning !"));
  }

  // A file name may hold a line break; the file would take it for two lines.
  void aPathWithALineBreakIsNotWritten() {
    Fixture a(env.configFolder());
    // Both files exist, so the recent list keeps both before the write.
    const QString plain = a.dir.path() + QStringLiteral("/a.bef");
    const QString broken = a.dir.path() + QStringLiteral("/b\nc.bef");
    writeBytes(plain, "document");
    writeBytes(broken, "document");
    a.app->recents().AddRecent(FileRef(plain));
    a.app->recents().AddRecent(FileRef(broken));
    editSettings(*a.app, [&](Settings &s) { s.RecentIndex = 0; });
    QCOMPARE(a.app->recents().NbrRecents(), 2);
    QVERIFY(a.app->WritePreferences());
    const QStringList lines = linesOf(a.path());
    // 21 lines plus the one path that can be written; the path with the line break is left out,
    // and the count line says 1.
    QCOMPARE(lines.size(), 22);
    QCOMPARE(lines[14], QStringLiteral("1"));
    QCOMPARE(lines[15], plain);
    // With one path left out, the index is written as -1.
    QCOMPARE(lines[16], QStringLiteral("-1"));
  }
};

QTEST_MAIN(TestPrefsFile)
#include "tst_prefs_file.moc"
