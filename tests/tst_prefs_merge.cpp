/*
 * Checks the three-way merge a program makes when it writes the shared preferences file: a base it
 * last read, its own values, and the values now in the file. Field cases call SettingsMerge::merge
 * directly on Settings values. The recent-document cases build their inputs with withPaths, which
 * leaves every other field at its default. The last case runs two App instances on one temporary
 * file and reads the written lines back by index to see what each write kept.
 */
#include "app/App.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsMerge.h"
#include "support/EditSettings.h"
#include "support/FakeDesktop.h"
#include "support/QuietUpdater.h"
#include "support/TestEnvironment.h"
#include "support/TextFiles.h"
#include "windows/Winfos.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// A program of its own session, on the shared preferences file.
struct Program {
  // PrefFile is set before ReadPreferences, so the read and every later write of this program go
  // to the shared file.
  explicit Program(const QString &prefFile) {
    app = std::make_unique<App>(fake.desktop, testResourcesFolder(), quietUpdater());
    app->prefs().PrefFile = prefFile;
    app->SetTexts();
    app->ReadPreferences();
  }
  // Declared before app, so app is destroyed first, while the desktop it was given still exists.
  FakeDesktop fake;
  std::unique_ptr<App> app;
};

Settings withPaths(const QStringList &paths) {
  Settings s;
  s.RecentPaths = paths;
  return s;
}
} // namespace

// Two programs of one user write one preferences file: each write keeps what
// the other stored, and changes only what this program changed.
class TestPrefsMerge : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  // Both sides changed Longueur (12 against 99), and the expected 12 shows this program's value
  // wins a conflict. Fields only the file changed (RightBottomKey, Unit, Langage, CheckAtStart)
  // come from theirs.
  void aValueChangesOnlyWhereThisProgramChangedIt() {
    Settings base;
    Settings mine = base;
    mine.LeftBottomKey = QStringLiteral("m");
    mine.Longueur = 12.0;
    Settings theirs = base;
    theirs.RightBottomKey = QStringLiteral("t");
    theirs.Longueur = 99.0;
    theirs.Unit = 4;
    theirs.Langage = 2;
    theirs.CheckAtStart = true;

    const Settings merged = SettingsMerge::merge(base, mine, theirs);
    QCOMPARE(merged.LeftBottomKey, QStringLiteral("m"));
    QCOMPARE(merged.RightBottomKey, QStringLiteral("t"));
    QCOMPARE(merged.Longueur, 12.0);
    QCOMPARE(merged.Unit, 4);
    QCOMPARE(merged.Langage, 2);
    QCOMPARE(merged.CheckAtStart, true);
    // Nothing changed on either side: the file's value.
    QCOMPARE(SettingsMerge::merge(base, base, theirs), theirs);
    // Nobody else wrote: this program's value.
    QCOMPARE(SettingsMerge::merge(base, mine, base), mine);
  }

  // Merged field by field, Langage would come from theirs (1 to 2), giving German. The expected
  // Langage 1 shows the pair is taken as one value: this program changed the pair, so its (false,
  // 1) wins over the file's (false, 2).
  void theLanguageAndItsAutomaticFlagAreOneChoice() {
    Settings base;
    base.AutoLangage = true;
    base.Langage = 1;
    Settings mine = base;
    mine.AutoLangage = false; // chose French itself
    Settings theirs = base;
    theirs.Langage = 2;
    theirs.AutoLangage = false;
    const Settings merged = SettingsMerge::merge(base, mine, theirs);
    QCOMPARE(merged.Langage, 1);
    QCOMPARE(merged.AutoLangage, false);
  }

  // Each expected list is this program's list, less what the other removed since base, followed by
  // what the other added. In "this one removed", {/b} plus the added /t gives {/b, /t}. An entry
  // both sides added appears once.
  void recentFilesOfBothAreKept_data() {
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("mine");
    QTest::addColumn<QStringList>("theirs");
    QTest::addColumn<QStringList>("merged");
    QTest::newRow("both added") << QStringList{"/a"} << QStringList{"/a", "/m"}
                                << QStringList{"/a", "/t"} << QStringList{"/a", "/m", "/t"};
    QTest::newRow("this one removed") << QStringList{"/a", "/b"} << QStringList{"/b"}
                                      << QStringList{"/a", "/b", "/t"} << QStringList{"/b", "/t"};
    QTest::newRow("the other removed") << QStringList{"/a", "/b"} << QStringList{"/a", "/b", "/m"}
                                       << QStringList{"/b"} << QStringList{"/b", "/m"};
    QTest::newRow("both added the same")
        << QStringList{} << QStringList{"/x"} << QStringList{"/x"} << QStringList{"/x"};
    QTest::newRow("the other erased the list, this one added")
        << QStringList{"/a", "/b"} << QStringList{"/a", "/b", "/m"} << QStringList{}
        << QStringList{"/m"};
  }
  void recentFilesOfBothAreKept() {
    QFETCH(QStringList, base);
    QFETCH(QStringList, mine);
    QFETCH(QStringList, theirs);
    QFETCH(QStringList, merged);
    QCOMPARE(SettingsMerge::merge(withPaths(base), withPaths(mine), withPaths(theirs)).RecentPaths,
             merged);
  }

  // With an empty base and 2 × MaxRecents distinct additions, the result is cut to MaxRecents. The
  // entries kept are the other program's, the ones that come last in the merged order.
  void theMergedListStaysWithinTheFile() {
    QStringList mine;
    QStringList theirs;
    for (int i = 0; i < SettingsFile::MaxRecents; ++i) {
      mine << QStringLiteral("/m%1").arg(i);
      theirs << QStringLiteral("/t%1").arg(i);
    }
    const QStringList merged =
        SettingsMerge::merge(Settings{}, withPaths(mine), withPaths(theirs)).RecentPaths;
    QCOMPARE(merged.size(), SettingsFile::MaxRecents);
    QCOMPARE(merged, theirs);
  }

  // Two programs on one file, as two sessions of the user run them.
  void twoProgramsWritingInTurnLoseNothing() {
    QTemporaryDir dir(env.configFolder() + QStringLiteral("/merge-XXXXXX"));
    const QString prefs = dir.path() + QStringLiteral("/MacPrefsSkirmora.txt");
    const QString one = dir.path() + QStringLiteral("/Docs/one.bef");
    const QString two = dir.path() + QStringLiteral("/Docs/two.bef");
    const QString three = dir.path() + QStringLiteral("/Docs/three.bef");
    for (const QString &path : {one, two, three})
      writeBytes(path, "document");

    Program first(prefs);
    first.app->recents().AddRecent(FileRef(one));
    QVERIFY(first.app->WritePreferences());
    Program second(prefs);
    QCOMPARE(second.app->recents().paths(), QStringList{one});

    // The second changes its keys and its length and adds a document ...
    editSettings(*second.app, [&](Settings &s) { s.LeftBottomKey = QStringLiteral("k"); });
    editSettings(*second.app, [&](Settings &s) { s.Longueur = 77.5; });
    second.app->recents().AddRecent(FileRef(two));
    QVERIFY(second.app->WritePreferences());
    // ... then the first adds one of its own: the second's stay.
    first.app->recents().AddRecent(FileRef(three));
    QVERIFY(first.app->WritePreferences());
    // Line indexes follow the file layout: 3 holds the length, 5 the unit, 14 the recent count
    // followed by the paths, and the line before the last holds LeftBottomKey.
    QStringList lines = linesOf(prefs);
    QCOMPARE(lines.value(3), QStringLiteral("77.50000"));
    // one and three come from the first program's own list; two, the second program's addition, is
    // appended after them.
    QCOMPARE(lines.mid(14, 4), (QStringList{"3", one, three, two}));
    QCOMPARE(lines.value(lines.size() - 2), QStringLiteral("k"));

    // The second removes the first document: the first does not bring it
    // back, and its own change of the unit goes in.
    second.app->recents().removeRow(0);
    // The second program calls no WritePreferences after removeRow, yet the checks below expect
    // one to be gone from the file and the count to drop to 2.
    editSettings(*first.app, [&](Settings &s) { s.Unit = 3; });
    QVERIFY(first.app->WritePreferences());
    lines = linesOf(prefs);
    QCOMPARE(lines.value(5), QStringLiteral("3"));
    QCOMPARE(lines.mid(14, 3), (QStringList{"2", three, two}));
    // The second's length and key survive this write by the first, which did not change them.
    QCOMPARE(lines.value(3), QStringLiteral("77.50000"));
    QCOMPARE(lines.value(lines.size() - 2), QStringLiteral("k"));
    QVERIFY(first.fake.msgBox.shown.isEmpty());
    QVERIFY(second.fake.msgBox.shown.isEmpty());
  }
};

QTEST_MAIN(TestPrefsMerge)
#include "tst_prefs_merge.moc"
