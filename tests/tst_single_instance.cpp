#include "app/SingleInstance.h"
#include "commandline/DocumentHandoff.h"
#include "support/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
using namespace std::chrono_literals;

// Long enough for a loaded machine to start the program; the waits end as
// soon as what they wait for is there.
constexpr int StartWait = 60000;
const QString Socket = QStringLiteral("org.harrowend.Skirmora");

// One user with folders of their own: the configuration shared by every
// session, a runtime folder per session.
struct User {
  QTemporaryDir root;
  QString config() const { return root.path() + QStringLiteral("/config"); }
  QString docs() const { return root.path() + QStringLiteral("/docs"); }
  QString prefs() const { return config() + QStringLiteral("/Harrowend/MacPrefsSkirmora.txt"); }
  QString session(int n) const {
    const QString path = root.path() + QStringLiteral("/run-%1").arg(n);
    QDir().mkpath(path);
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
  }
  QString doc(const QString &name) const {
    const QString path = docs() + QLatin1Char('/') + name;
    writeBytes(path, "document");
    return path;
  }
  // The recent files the preferences file holds now.
  QStringList stored() const {
    const QStringList lines = linesOf(prefs());
    if (lines.size() < 21)
      return {};
    return lines.mid(15, lines[14].toInt());
  }
};

// The program itself, started as the desktop starts it, in a session.
class Program {
public:
  Program(const User &user, int session, const QStringList &arguments,
          const QString &folder = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "SKIRMORA_UPDATE_CONFIRM"})
      env.remove(QLatin1String(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), user.root.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), user.config());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), user.session(session));
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(folder.isEmpty() ? user.root.path() : folder);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(SKIRMORA_EXECUTABLE), arguments);
  }
  ~Program() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }
  Program(const Program &) = delete;
  Program &operator=(const Program &) = delete;

  bool running() const { return process_.state() == QProcess::Running; }
  // Started, then ended (or never started at all).
  bool gone() const { return process_.state() == QProcess::NotRunning; }
  // The status of a program that ended by itself; -1 otherwise.
  int ended() {
    // It may have ended while the test was waiting for something else.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(StartWait))
      return -1;
    if (process_.error() == QProcess::FailedToStart)
      return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }
  // Ends it as a crash would: its socket stays behind.
  void kill() {
    process_.kill();
    process_.waitForFinished();
  }

private:
  QProcess process_;
};
} // namespace

// One program per session, with real programs: a second start hands its
// documents to the running one and ends; programs of two sessions share the
// preferences file and lose nothing of each other's.
class TestSingleInstance : public QObject {
  Q_OBJECT

private slots:
  void aSecondStartHandsItsDocumentsOverAndEnds() {
    User user;
    const QString one = user.doc(QStringLiteral("one.bef"));
    const QString two = user.doc(QStringLiteral("two.bef"));
    Program first(user, 1, {one});
    QTRY_COMPARE_WITH_TIMEOUT(user.stored(), QStringList{one}, StartWait);

    // Named from its own working folder, as a file manager may.
    Program second(user, 1, {QStringLiteral("two.bef")}, user.docs());
    QCOMPARE(second.ended(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(user.stored(), (QStringList{one, two}), StartWait);
    QVERIFY(first.running());

    // The socket is the user's alone.
    struct stat st {};
    const QString socket = user.session(1) + QLatin1Char('/') + Socket;
    QCOMPARE(::stat(QFile::encodeName(socket).constData(), &st), 0);
    QVERIFY(S_ISSOCK(st.st_mode));
    QCOMPARE(st.st_mode & 0077, 0u);
  }

  void aProgramThatDiedLeavesTheSessionToTheNextStart() {
    User user;
    const QString one = user.doc(QStringLiteral("one.bef"));
    const QString two = user.doc(QStringLiteral("two.bef"));
    const QString three = user.doc(QStringLiteral("three.bef"));
    {
      Program crashed(user, 1, {one});
      QTRY_COMPARE_WITH_TIMEOUT(user.stored(), QStringList{one}, StartWait);
      crashed.kill();
    }
    Program next(user, 1, {two});
    QTRY_COMPARE_WITH_TIMEOUT(user.stored(), (QStringList{one, two}), StartWait);
    QVERIFY(next.running());
    Program third(user, 1, {three});
    QCOMPARE(third.ended(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(user.stored(), (QStringList{one, three, two}), StartWait);
  }

  // What lies in the socket's place and is no socket is somebody else's: it
  // is left as it is, and the program runs on its own.
  void whatIsNoSocketInItsPlaceIsLeftAlone_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("a file") << QStringLiteral("file");
    QTest::newRow("a folder") << QStringLiteral("folder");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
  }
  void whatIsNoSocketInItsPlaceIsLeftAlone() {
    QFETCH(QString, what);
    User user;
    const QString place = user.session(1) + QLatin1Char('/') + Socket;
    if (what == QLatin1String("file"))
      writeBytes(place, "somebody's");
    else if (what == QLatin1String("folder"))
      QVERIFY(QDir().mkpath(place));
    else
      QCOMPARE(::mkfifo(QFile::encodeName(place).constData(), 0600), 0);
    const QString one = user.doc(QStringLiteral("one.bef"));
    Program first(user, 1, {one});
    QTRY_COMPARE_WITH_TIMEOUT(user.stored(), QStringList{one}, StartWait);
    QVERIFY(first.running());
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(place).constData(), &st), 0);
    if (what == QLatin1String("file"))
      QCOMPARE(readBytes(place), QByteArray("somebody's"));
    else
      QVERIFY(what == QLatin1String("folder") ? S_ISDIR(st.st_mode) : S_ISFIFO(st.st_mode));
  }

  // What comes on the socket is not trusted: a message that is none, or one
  // beyond every bound, is dropped, and the program still takes the next.
  void aHostileSenderIsDroppedAndTheNextStartStillHandsOver_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("not a message") << QByteArray("GET / HTTP/1.0\r\n\r\n");
    QTest::newRow("a relative path")
        << QByteArray(DocumentHandoff::Greeting) + "two.bef" + '\0' + '\0';
    QTest::newRow("endless") << QByteArray(DocumentHandoff::Greeting) + '/' +
                                    QByteArray(DocumentHandoff::MaxMessageBytes * 2, 'x');
  }
  void aHostileSenderIsDroppedAndTheNextStartStillHandsOver() {
    QFETCH(QByteArray, sent);
    User user;
    const QString one = user.doc(QStringLiteral("one.bef"));
    const QString two = user.doc(QStringLiteral("two.bef"));
    Program first(user, 1, {one});
    QTRY_COMPARE_WITH_TIMEOUT(user.stored(), QStringList{one}, StartWait);

    QLocalSocket hostile;
    hostile.connectToServer(user.session(1) + QLatin1Char('/') + Socket);
    QVERIFY(hostile.waitForConnected(StartWait));
    hostile.write(sent);
    // Dropped, without an answer.
    QByteArray answer;
    while (hostile.state() == QLocalSocket::ConnectedState && hostile.waitForReadyRead(StartWait))
      answer += hostile.readAll();
    answer += hostile.readAll();
    QCOMPARE(answer, QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(hostile.state(), QLocalSocket::UnconnectedState, StartWait);

    Program second(user, 1, {two});
    QCOMPARE(second.ended(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(user.stored(), (QStringList{one, two}), StartWait);
    QVERIFY(first.running());
  }

  // Two sessions, two programs, one preferences file: each write keeps what
  // the other program stored meanwhile.
  void programsOfTwoSessionsKeepEachOthersDocuments() {
    User user;
    const QString one = user.doc(QStringLiteral("one.bef"));
    const QString two = user.doc(QStringLiteral("two.bef"));
    const QString three = user.doc(QStringLiteral("three.bef"));
    Program a(user, 1, {one});
    QTRY_COMPARE_WITH_TIMEOUT(user.stored(), QStringList{one}, StartWait);
    Program b(user, 2, {two});
    QTRY_COMPARE_WITH_TIMEOUT(user.stored(), (QStringList{one, two}), StartWait);
    QVERIFY(b.running());
    // The first session's program stores a document of its own: the second
    // one's stays.
    Program c(user, 1, {three});
    QCOMPARE(c.ended(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(user.stored().contains(three), StartWait);
    QCOMPARE(user.stored(), (QStringList{one, three, two}));
  }

  void fourSessionsStartingTogetherLoseNothing() {
    User user;
    QStringList docs;
    std::vector<std::unique_ptr<Program>> programs;
    for (int i = 0; i < 4; ++i)
      docs << user.doc(QStringLiteral("doc%1.bef").arg(i));
    for (int i = 0; i < 4; ++i)
      programs.push_back(std::make_unique<Program>(user, i, QStringList{docs[i]}));
    // Each program keeps its own list first: the order is the writers'.
    const auto sorted = [](QStringList list) {
      list.sort();
      return list;
    };
    QTRY_COMPARE_WITH_TIMEOUT(sorted(user.stored()), docs, StartWait);
  }

  // Something other than a file at a lock's path is never opened: the
  // program says so and goes on without that lock, and nothing is lost.
  void aLockPathThatIsNoFileIsPassedBy_data() {
    QTest::addColumn<bool>("instanceLock"); // else the preferences' lock
    QTest::addColumn<QString>("kind");
    for (const bool instanceLock : {true, false}) {
      const char *lock = instanceLock ? "session lock" : "preferences lock";
      for (const char *kind : {"FIFO", "folder", "link to a FIFO"})
        QTest::addRow("%s: %s", lock, kind) << instanceLock << QString::fromLatin1(kind);
    }
  }
  void aLockPathThatIsNoFileIsPassedBy() {
    QFETCH(bool, instanceLock);
    QFETCH(QString, kind);
    User user;
    const QString one = user.doc(QStringLiteral("one.bef"));
    const QString two = user.doc(QStringLiteral("two.bef"));
    const QString lock = instanceLock ? user.session(1) + QLatin1Char('/') + Socket + ".lock"
                                      : user.prefs() + ".lock";
    QVERIFY(QDir().mkpath(QFileInfo(lock).absolutePath()));
    const QByteArray path = QFile::encodeName(lock);
    if (kind == QLatin1String("FIFO")) {
      QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
      QVERIFY(QDir().mkdir(lock));
    } else {
      const QByteArray fifo = QFile::encodeName(user.root.path() + "/fifo");
      QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
      QCOMPARE(::symlink(fifo.constData(), path.constData()), 0);
    }
    Program first(user, 1, {one});
    QTRY_COMPARE_WITH_TIMEOUT(user.stored(), QStringList{one}, StartWait);
    QVERIFY(first.running());
    // A second start: handed over, or on its own without the session's
    // lock; its document is stored either way.
    Program second(user, 1, {two});
    QTRY_VERIFY_WITH_TIMEOUT(user.stored().contains(two), StartWait);
    QCOMPARE(user.stored().size(), 2);
  }

  // Many starts at the same moment, as when a player opens several
  // documents at once: one program remains, and it has every document.
  void manyStartsAtOnceEndInOneProgram() {
    constexpr int Starts = 20;
    User user;
    QStringList docs;
    for (int i = 0; i < Starts; ++i)
      docs << user.doc(QStringLiteral("doc%1.bef").arg(i, 2, 10, QLatin1Char('0')));
    std::vector<std::unique_ptr<Program>> programs;
    for (int i = 0; i < Starts; ++i)
      programs.push_back(std::make_unique<Program>(user, 1, QStringList{docs[i]}));
    const auto count = [&](bool (Program::*state)() const) {
      return std::count_if(programs.begin(), programs.end(),
                           [state](const std::unique_ptr<Program> &p) { return (*p.*state)(); });
    };
    QTRY_COMPARE_WITH_TIMEOUT(count(&Program::gone), qsizetype(Starts - 1), 4 * StartWait);
    QCOMPARE(count(&Program::running), qsizetype(1));
    const auto sorted = [](QStringList list) {
      list.sort();
      return list;
    };
    QTRY_COMPARE_WITH_TIMEOUT(sorted(user.stored()), docs, StartWait);
  }

  void aMessageIsTakenOnlyWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status"); // DocumentHandoff::Status
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<bool>("fullScreen");
    const QByteArray greeting(DocumentHandoff::Greeting);
    const QByteArray fullScreen = QByteArray(DocumentHandoff::FullScreen) + '\0';
    const auto incomplete = int(DocumentHandoff::Status::Incomplete);
    const auto complete = int(DocumentHandoff::Status::Complete);
    const auto refused = int(DocumentHandoff::Status::Refused);
    const QStringList none;
    QTest::newRow("nothing yet") << QByteArray() << incomplete << none << false;
    QTest::newRow("half the greeting") << greeting.left(5) << incomplete << none << false;
    QTest::newRow("no documents") << greeting + '\0' << complete << none << false;
    QTest::newRow("two documents") << greeting + "/a.bef" + '\0' + "/zo\xc3\xab/b.ref" + '\0' + '\0'
                                   << complete << QStringList{"/a.bef", "/zo\u00eb/b.ref"} << false;
    QTest::newRow("a path still arriving") << greeting + "/a.b" << incomplete << none << false;
    QTest::newRow("the end still to come")
        << greeting + "/a.bef" + '\0' << incomplete << none << false;
    QTest::newRow("another greeting")
        << QByteArray("skirmora-documents 2\n") + '\0' << refused << none << false;
    QTest::newRow("a relative path")
        << greeting + "a.bef" + '\0' + '\0' << refused << none << false;
    QTest::newRow("not UTF-8") << greeting + "/zo\xeb.bef" + '\0' + '\0' << refused << none
                               << false;
    QTest::newRow("bytes after the end") << greeting + '\0' + "/a.bef" << refused << none << false;
    QTest::newRow("a path too long")
        << greeting + '/' + QByteArray(DocumentHandoff::MaxPathBytes, 'x') << refused << none
        << false;
    QByteArray many = greeting;
    for (int i = 0; i <= DocumentHandoff::MaxDocuments; ++i)
      many += "/" + QByteArray::number(i) + ".bef" + '\0';
    QTest::newRow("too many documents") << many + '\0' << refused << none << false;
    QTest::newRow("full screen alone") << greeting + fullScreen + '\0' << complete << none << true;
    QTest::newRow("full screen and a document") << greeting + fullScreen + "/a.bef" + '\0' + '\0'
                                                << complete << QStringList{"/a.bef"} << true;
    QTest::newRow("full screen still arriving")
        << greeting + fullScreen.left(4) << incomplete << none << false;
    QTest::newRow("full screen after a document")
        << greeting + "/a.bef" + '\0' + fullScreen + '\0' << refused << none << false;
    QTest::newRow("full screen twice")
        << greeting + fullScreen + fullScreen + '\0' << refused << none << false;
  }
  void aMessageIsTakenOnlyWhole() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    DocumentHandoff::Request request;
    QCOMPARE(int(DocumentHandoff::decode(bytes, request)), status);
    QTEST(request.documents, "documents");
    QTEST(request.fullScreen, "fullScreen");
  }

  void theSenderKeepsWhatTheListWouldKeep() {
    QStringList paths{QStringLiteral("relative.bef"), QStringLiteral("/with\nbreak.bef")};
    for (int i = 0; i < DocumentHandoff::MaxDocuments + 3; ++i)
      paths << QStringLiteral("/docs/%1.bef").arg(i);
    DocumentHandoff::Request arrived;
    const QByteArray message = DocumentHandoff::encode({paths, true});
    QVERIFY(message.size() <= DocumentHandoff::MaxMessageBytes);
    QCOMPARE(int(DocumentHandoff::decode(message, arrived)),
             int(DocumentHandoff::Status::Complete));
    QCOMPARE(arrived.documents, paths.mid(paths.size() - DocumentHandoff::MaxDocuments));
    QVERIFY(arrived.fullScreen);
  }

  // A start with --fullscreen, while the game runs in the session: the
  // running one is told to go full screen, before the documents (none here,
  // which brings it forward), and the start ends.
  void aSecondStartInFullScreenHandsItOver() {
    User user;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&runtime] { qputenv("XDG_RUNTIME_DIR", runtime); });
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(user.session(1)));
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"})
      qunsetenv(name);
    SingleInstance running;
    QCOMPARE(running.start({}), SingleInstance::Role::Listening);
    QStringList told;
    connect(&running, &SingleInstance::fullScreenAsked, this,
            [&told] { told << QStringLiteral("full screen"); });
    connect(&running, &SingleInstance::documentsArrived, this,
            [&told](const QStringList &documents) {
              told << QStringLiteral("documents: ") + documents.join(QLatin1Char(' '));
            });

    Program second(user, 1, {QStringLiteral("--fullscreen")});
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 2, StartWait);
    QCOMPARE(told, (QStringList{QStringLiteral("full screen"), QStringLiteral("documents: ")}));
    QCOMPARE(second.ended(), 0);

    Program plain(user, 1, {});
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 3, StartWait);
    QCOMPARE(told.last(), QStringLiteral("documents: "));
    QCOMPARE(plain.ended(), 0);
  }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
