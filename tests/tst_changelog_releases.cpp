/*
 * Feeds changelog text to the changelog-releases script and checks what it prints. A well-formed
 * changelog becomes an XML releases list with the newest release first. Anything else makes the
 * script exit with a positive status and print nothing. Each case goes through run, which hands
 * the text over as a file named CHANGELOG.md, and a last case runs the script on the repository's
 * own changelog.
 */
#include "support/ScriptOnFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The releases the software stores list, from the changelog the maintainer
// writes: every release with its description, or no list at all.
class TestChangelogReleases : public QObject {
  Q_OBJECT

  static ScriptRun run(const QByteArray &content) {
    // The file name is fixed, so every case is read as the same CHANGELOG.md whatever its content.
    return runScriptOn("changelog-releases", QStringLiteral("CHANGELOG.md"), content);
  }

private slots:
  // Worked example: the "# Changes" title and the words before the first "##" heading are dropped,
  // "&", "<" and ">" are escaped, and the list item broken over two lines is joined with one space
  // into "two, wrapped".
  void writesEveryReleaseWithItsDescription() {
    const ScriptRun r =
        run("# Changes\n\nSome words first.\n\n"
            "## 1.1.0 (2027-01-02)\n\nRockets & <bombs>.\n\n- one\n- two,\n  wrapped\n\n"
            "## 1.0.0 (2026-12-12)\n\nThe first.\n");
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("<releases>\n"
                                   "  <release version=\"1.1.0\" date=\"2027-01-02\">\n"
                                   "    <description>\n"
                                   "      <p>Rockets &amp; &lt;bombs&gt;.</p>\n"
                                   "      <ul>\n"
                                   "        <li>one</li>\n"
                                   "        <li>two, wrapped</li>\n"
                                   "      </ul>\n"
                                   "    </description>\n"
                                   "  </release>\n"
                                   "  <release version=\"1.0.0\" date=\"2026-12-12\">\n"
                                   "    <description>\n"
                                   "      <p>The first.</p>\n"
                                   "    </description>\n"
                                   "  </release>\n"
                                   "</releases>\n"));
  }

  void refusesWhatIsNotAReleaseList_data() {
    QTest::addColumn<QByteArray>("changelog");
    QTest::newRow("no release") << QByteArray("# Changes\n\nNothing yet.\n");
    QTest::newRow("no description") << QByteArray("## 1.0.0 (2026-12-12)\n\n");
    QTest::newRow("a heading without a date") << QByteArray("## 1.0.0\n\nText.\n");
    QTest::newRow("no such date") << QByteArray("## 1.0.0 (2026-02-30)\n\nText.\n");
    // Releases must run newest first: 1.0.0 above 1.1.0 is refused, not reordered.
    QTest::newRow("oldest first") << QByteArray(
        "## 1.0.0 (2026-12-12)\n\nA.\n\n## 1.1.0 (2027-01-02)\n\nB.\n");
    QTest::newRow("a version twice")
        << QByteArray("## 1.0.0 (2026-12-12)\n\nA.\n\n## 1.0.0 (2026-12-12)\n\nB.\n");
    QTest::newRow("a heading inside a release")
        << QByteArray("## 1.0.0 (2026-12-12)\n\nA.\n\n### Details\n\nB.\n");
    QTest::newRow("not UTF-8") << QByteArray("## 1.0.0 (2026-12-12)\n\nCaf\xe9.\n");
  }
  void refusesWhatIsNotAReleaseList() {
    QFETCH(QByteArray, changelog);
    const ScriptRun r = run(changelog);
    QVERIFY(r.status > 0);
    // Standard output must stay empty on failure, so no partial list can be taken for a result.
    QCOMPARE(r.out, QString());
  }

  // The repository's own changelog is one the stores can list.
  void theProjectsChangelogIsUsable() {
    QProcess p;
    // Started with no argument, so the script has to find the repository's changelog on its own; a
    // run longer than 20 s fails.
    p.start(QStringLiteral(SKIRMORA_SOURCE_SCRIPTS "/changelog-releases"), QStringList());
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().contains("<release version=\""));
  }
};

QTEST_GUILESS_MAIN(TestChangelogReleases)
#include "tst_changelog_releases.moc"
