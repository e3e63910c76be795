/*
 * Runs the built program with option lists and matches its exit code, standard output and standard
 * error against regular expressions. It also calls readCommandLine in process to check which
 * documents and full-screen setting it reads. run strips every display variable first, so --help,
 * --version and refused options must answer before any window system is needed. A failed or hung
 * run shows as exit code -1.
 */
#include "commandline/CommandLine.h"
#include "platform/BuildVersion.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// The program's command line, run as a user runs it: without any display, so
// that --help and --version work in a build chroot too.
class TestCommandLine : public QObject {
  Q_OBJECT

  struct Run {
    // Stays -1 when the program timed out or did not exit normally, so no expected code matches
    // it.
    int exitCode = -1;
    QString out;
    QString err;
  };

  static Run run(const QStringList &arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these, the program could reach a running display, and the test would not show that
    // answering needs none.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SKIRMORA_EXECUTABLE), arguments);
    // After 20 s the program is killed and reaped, and the default Run, with exit code -1, is
    // returned.
    if (!p.waitForFinished(20000)) {
      p.kill();
      p.waitForFinished();
      return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
  }

private slots:
  void answersWithoutStartingTheGame_data() {
    // Two spaces follow the name; the expected text must match it to the character.
    const QString version = QStringLiteral("Skirmora  Version %1.%2.%3 (Build %4)\n")
                                .arg(BuildVersion::Major)
                                .arg(BuildVersion::Minor)
                                .arg(BuildVersion::Patch)
                                .arg(BuildVersion::Build);
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Anchors and escapes the text: the version line holds regex characters such as "." and "(",
    // and exact output allows nothing before or after it.
    const auto exactly = [](const QString &text) {
      return QLatin1Char('^') + QRegularExpression::escape(text) + QLatin1Char('$');
    };
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << exactly(version)
                               << QStringLiteral("^$");
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << exactly(version)
                        << QStringLiteral("^$");
    // "(.|\\n)*" spans the lines of the help, because "." does not match a newline by default.
    QTest::newRow("--help")
        << QStringList{QStringLiteral("--help")} << 0
        << QStringLiteral("^Usage: skirmora \\[options\\] \\[documents\\.\\.\\.\\]"
                          "\\n(.|\\n)*--version(.|\\n)*--fullscreen +Starts in full screen")
        << QStringLiteral("^$");
    // The help is given even when a document comes first.
    QTest::newRow("-h after a document")
        << QStringList{QStringLiteral("game.bef"), QStringLiteral("-h")} << 0
        << QStringLiteral("^Usage: skirmora") << QStringLiteral("^$");
    // Refused options exit with 2 and an empty standard output, and the message names the option
    // without its dashes.
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--bogus")} << 2 << QStringLiteral("^$")
        << QStringLiteral("^skirmora: Unknown option 'bogus'\\.\\nTry 'skirmora --help'");
    QTest::newRow("unknown short option")
        << QStringList{QStringLiteral("-x"), QStringLiteral("game.bef")} << 2
        << QStringLiteral("^$") << QStringLiteral("Unknown option 'x'");
    // Options of the X11 toolkit plugin are left to it, not refused.
    QTest::newRow("X11 toolkit options")
        << QStringList{QStringLiteral("-title"), QStringLiteral("t"), QStringLiteral("-nograb"),
                       QStringLiteral("--version")}
        << 0 << exactly(version) << QStringLiteral("^$");
    // -platform takes a value, so on its own it is refused with exit code 2.
    QTest::newRow("toolkit option without its value")
        << QStringList{QStringLiteral("-platform")} << 2 << QStringLiteral("^$")
        << QStringLiteral("Missing value after '-platform'");
  }

  void answersWithoutStartingTheGame() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run r = run(arguments);
    QCOMPARE(r.exitCode, exitCode);
    // On a mismatch, the actual output is printed with the failure.
    QVERIFY2(QRegularExpression(out).match(r.out).hasMatch(), qPrintable(r.out));
    QVERIFY2(QRegularExpression(err).match(r.err).hasMatch(), qPrintable(r.err));
  }

  // What the game starts with, read before any window system is reached.
  void readsWhatToStartWith_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<bool>("fullScreen");
    const QString a = QStringLiteral("a.bef"), b = QStringLiteral("/docs/b.ref");
    QTest::newRow("nothing") << QStringList() << QStringList() << false;
    QTest::newRow("documents") << QStringList{a, b} << QStringList{a, b} << false;
    QTest::newRow("--fullscreen") << QStringList{QStringLiteral("--fullscreen")} << QStringList()
                                  << true;
    // The single-dash form is accepted like the double-dash one.
    QTest::newRow("-fullscreen, as toolkit options are written")
        << QStringList{QStringLiteral("-fullscreen")} << QStringList() << true;
    QTest::newRow("--fullscreen among documents")
        << QStringList{a, QStringLiteral("--fullscreen"), b} << QStringList{a, b} << true;
    // "--" ends the options, so what follows is a document even if it looks like an option.
    QTest::newRow("a document named like the option, after --")
        << QStringList{QStringLiteral("--"), QStringLiteral("--fullscreen")}
        << QStringList{QStringLiteral("--fullscreen")} << false;
  }
  void readsWhatToStartWith() {
    QFETCH(QStringList, arguments);
    // The program name is prepended as the first argument, as a real command line has it.
    const CommandLine line = readCommandLine(QStringList{QStringLiteral("skirmora")} + arguments);
    // An empty exitNow means the game goes on starting.
    QVERIFY(!line.exitNow);
    QVERIFY(line.out.isEmpty() && line.err.isEmpty());
    QTEST(line.documents, "documents");
    QTEST(line.fullScreen, "fullScreen");
  }

  void theFullScreenOptionTakesNoValue() {
    const CommandLine line =
        readCommandLine({QStringLiteral("skirmora"), QStringLiteral("--fullscreen=yes")});
    // A value attached with "=" to --fullscreen makes readCommandLine ask to exit with the usage
    // status and explain why in err.
    QCOMPARE(line.exitNow, std::optional<int>(CommandLineStatus::Usage));
    QVERIFY2(line.err.contains(QStringLiteral("Unexpected value after '--fullscreen'")),
             qPrintable(line.err));
  }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
