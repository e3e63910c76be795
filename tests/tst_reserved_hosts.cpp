/*
 * Runs the reserved-hosts packaging script on a small metainfo document and judges only its
 * verdict on the image address. A reserved host must give exit status 1 with the address echoed on
 * its own line, and any other host status 0 with no output. A folder given in place of a file must
 * give status 2, kept apart from the 1 of a finding.
 */
#include "support/ScriptOnFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The packaging check's list of addresses that never resolve: a release's
// metadata and screenshot must not point at them.
class TestReservedHosts : public QObject {
  Q_OBJECT

  static ScriptRun run(const QByteArray &content) {
    // Every data row goes through here, so the script always sees a file named metainfo.xml
    // holding only the given bytes.
    return runScriptOn("reserved-hosts", QStringLiteral("metainfo.xml"), content);
  }

private slots:
  void listsTheAddressesThatNeverResolve_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("reserved");
    // The rows show that only the host is judged: case is ignored, as are a port, user info and a
    // final dot. A reserved name counts only as the host's last labels, so notexample.com, a path
    // ending in .test and a leading example label all pass.
    QTest::newRow(".example") << QByteArray("https://www.harrowend.example/Contents/a.png") << true;
    QTest::newRow("upper case") << QByteArray("https://WWW.Harrowend.EXAMPLE/") << true;
    QTest::newRow(".test") << QByteArray("https://bugs.skirmora.test") << true;
    QTest::newRow(".invalid") << QByteArray("http://x.invalid/") << true;
    QTest::newRow(".localhost") << QByteArray("https://game.localhost:8443/x") << true;
    QTest::newRow("localhost") << QByteArray("http://localhost/") << true;
    QTest::newRow(".local") << QByteArray("https://nas.local/") << true;
    QTest::newRow("home.arpa") << QByteArray("https://router.home.arpa/") << true;
    QTest::newRow("example.com with a port") << QByteArray("http://example.com:8080/a") << true;
    QTest::newRow("under example.net") << QByteArray("https://www.example.net/") << true;
    QTest::newRow("example.org, final dot") << QByteArray("https://example.org./") << true;
    QTest::newRow("user and port") << QByteArray("https://me@a.example:99/") << true;
    QTest::newRow("a real host") << QByteArray("https://www.harrowend.org/a.png") << false;
    QTest::newRow("a name ending like one") << QByteArray("https://notexample.com/") << false;
    QTest::newRow("a path that looks like one") << QByteArray("https://a.org/x.test") << false;
    QTest::newRow("example as a label") << QByteArray("https://example.harrowend.org/") << false;
  }

  void listsTheAddressesThatNeverResolve() {
    QFETCH(QByteArray, address);
    QFETCH(bool, reserved);
    // The homepage line is a real host in every row, so any output must come from the image line.
    const ScriptRun r = run("<url type=\"homepage\">https://www.harrowend.org/</url>\n<image>" +
                            address + "</image>\n");
    QCOMPARE(r.status, reserved ? 1 : 0);
    // A finding prints the whole address as written, not just its host.
    QCOMPARE(r.out, reserved ? QString::fromUtf8(address) + QLatin1Char('\n') : QString());
  }

  void anUnreadableFileIsAnError() {
    QTemporaryDir folder;
    QProcess p;
    // The argument is a folder, which the script cannot read as a file.
    p.start(QStringLiteral(SKIRMORA_SOURCE_SCRIPTS "/reserved-hosts"), {folder.path()});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 2);
  }
};

QTEST_GUILESS_MAIN(TestReservedHosts)
#include "tst_reserved_hosts.moc"
