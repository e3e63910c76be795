#include "app/PrefsStore.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {
const char *const ChildMode = "--child";
constexpr int Runs = 8;
// Enough paths to make each write take a while (about 1 MB), so that a kill
// often lands in the middle of one.
constexpr int ManyPaths = 20000;

QString recentPath(int i) {
  return QStringLiteral("/home/player/Documents/skirmora/folder-%1/game-%1.bef").arg(i);
}

// Rewrites the preferences file at `path` over and over, each time with a
// different number of paths, until it is killed.
int runWriter(int argc, char *argv[]) {
  QApplication application(argc, argv);
  TestEnvironment env;
  PrefsStore store(QString::fromLocal8Bit(argv[2]));
  QStringList paths;
  for (int i = 0; i < ManyPaths; ++i)
    paths << recentPath(i);
  // The store is given the values directly: the recent files would keep only
  // paths whose files exist.
  Settings value;
  FileRef file;
  for (int round = 0;; ++round) {
    value.RecentPaths = paths.mid(0, ManyPaths / 2 + (round * 7919) % (ManyPaths / 2));
    value.RecentIndex = round % 100;
    if (!store.write(value, file))
      return 2;
    if (round == 0) {
      std::fputs("ready\n", stdout);
      std::fflush(stdout);
    }
  }
}

// Empty when the file is a whole version-5 file as the writer makes them,
// else what is wrong with it.
QString defectOf(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QStringLiteral("cannot be opened");
  const QString text = QString::fromUtf8(f.readAll());
  if (!text.endsWith(QLatin1Char('\n')))
    return QStringLiteral("last line not ended (%1 characters)").arg(text.size());
  QStringList lines = text.split(QLatin1Char('\n'));
  lines.removeLast();
  if (lines.size() < 21 || lines[0] != QLatin1String("PrefsVersion") ||
      lines[1] != QLatin1String("5"))
    return QStringLiteral("head missing (%1 lines)").arg(lines.size());
  const int n = lines[14].toInt();
  if (lines.size() != 21 + n)
    return QStringLiteral("%1 lines for %2 paths").arg(lines.size()).arg(n);
  for (int i = 0; i < n; ++i)
    if (lines[15 + i] != recentPath(i))
      return QStringLiteral("path %1 differs").arg(i);
  if (lines[16 + n] != QLatin1String("CheckAtStart") || lines[19 + n] != QLatin1String("<") ||
      lines[20 + n] != QLatin1String("="))
    return QStringLiteral("tail differs");
  return QString();
}
} // namespace

// A writer killed at any moment leaves the previous whole file or the new
// whole file, never a part of one.
class TestPrefsAtomic : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void aKilledWriterLeavesAWholeFile() {
    QTemporaryDir dir(env.configFolder() + QStringLiteral("/atomic-XXXXXX"));
    const QString path = dir.path() + QStringLiteral("/MacPrefsSkirmora.txt");
    QProcessEnvironment childEnv = QProcessEnvironment::systemEnvironment();
    childEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QRandomGenerator random(5);
    for (int run = 0; run < Runs; ++run) {
      QProcess writer;
      writer.setProcessEnvironment(childEnv);
      writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      writer.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildMode), path});
      QVERIFY(writer.waitForStarted());
      QVERIFY(writer.waitForReadyRead(30000));
      QCOMPARE(writer.readAll(), QByteArray("ready\n"));
      // Let it get some way into a later write.
      QTest::qSleep(20 + random.bounded(200));
      QCOMPARE(writer.state(), QProcess::Running);
      writer.kill();
      QVERIFY(writer.waitForFinished(10000));
      QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

      const QString defect = defectOf(path);
      QVERIFY2(defect.isEmpty(), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(defect)));
    }
  }
};

int main(int argc, char *argv[]) {
  if (argc == 3 && qstrcmp(argv[1], ChildMode) == 0)
    return runWriter(argc, argv);
  QApplication application(argc, argv);
  TestPrefsAtomic test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_prefs_atomic.moc"
