/*
 * Tests FileRef against real files in a temporary folder. It checks the code that each failed
 * read, write, copy or folder creation leaves in lastError, how reads are capped, and how system
 * error numbers map onto FileError's named codes. initTestCase builds the fixtures once: a folder,
 * a six-byte text file, a named pipe and two symbolic links. Later tests read these fixtures and
 * some add files of their own. In both reads and writes, links and pipes are refused with
 * InvalidName rather than followed.
 */
#include "platform/FileRef.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Larger than every fixture, so tests that use it read whole files.
constexpr qint64 Cap = 1024;
} // namespace

// The error codes that real failures of the file layer carry.
class TestFileRef : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

  QString at(const QString &name) const { return dir.filePath(name); }

private slots:
  void initTestCase() {
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile file(at(QStringLiteral("present.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("hello\n");
    // A named pipe, so that reading and writing a non-regular file can be tested.
    QCOMPARE(::mkfifo(QFile::encodeName(at(QStringLiteral("pipe"))).constData(), 0600), 0);
    QVERIFY(QFile::link(at(QStringLiteral("present.txt")), at(QStringLiteral("link"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), at(QStringLiteral("device"))));
  }

  void readFailures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::newRow("missing file") << QStringLiteral("missing.txt") << FileError::NotFound;
    QTest::newRow("missing folder")
        << QStringLiteral("nowhere/missing.txt") << FileError::DestinationMissing;
    // The raw system number is kept here, not a named code.
    QTest::newRow("a folder read as a file") << QStringLiteral("folder") << EISDIR;
    QTest::newRow("present file") << QStringLiteral("present.txt") << FileError::None;
    QTest::newRow("a pipe") << QStringLiteral("pipe") << FileError::InvalidName;
    QTest::newRow("a link to a file") << QStringLiteral("link") << FileError::InvalidName;
    QTest::newRow("a link to a device") << QStringLiteral("device") << FileError::InvalidName;
  }
  void readFailures() {
    QFETCH(QString, path);
    QFETCH(int, code);
    FileRef f(at(path));
    QByteArray contents;
    // read returns true exactly when the expected code is None.
    QCOMPARE(f.read(contents, Cap), code == FileError::None);
    QCOMPARE(f.lastError(), code);
  }

  // Never more than one byte past the cap, so the caller can tell a file
  // that is too big without holding all of it.
  void readStopsOneBytePastTheCap_data() {
    // The file is six bytes. A cap of 3 yields four bytes, one past the cap, while caps of 6 or
    // 100 yield just the six that exist.
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("cap above the size") << qint64(100) << QByteArray("hello\n");
    QTest::newRow("cap at the size") << qint64(6) << QByteArray("hello\n");
    QTest::newRow("cap below the size") << qint64(3) << QByteArray("hell");
  }
  void readStopsOneBytePastTheCap() {
    QFETCH(qint64, cap);
    QFETCH(QByteArray, expected);
    FileRef f(at(QStringLiteral("present.txt")));
    QByteArray contents;
    // Going past the cap is still a successful read; telling the file is too big is left to the
    // caller comparing sizes.
    QVERIFY(f.read(contents, cap));
    QCOMPARE(contents, expected);
  }

  void writeFailures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::newRow("into a missing folder")
        << QStringLiteral("nowhere/new.txt") << FileError::DestinationMissing;
    QTest::newRow("over a folder") << QStringLiteral("folder") << FileError::InvalidName;
    // A path through a regular file counts as a missing destination folder.
    QTest::newRow("under a file") << QStringLiteral("present.txt/new.txt")
                                  << FileError::DestinationMissing;
    QTest::newRow("new file") << QStringLiteral("new.txt") << FileError::None;
    QTest::newRow("over a pipe") << QStringLiteral("pipe") << FileError::InvalidName;
    QTest::newRow("through a link") << QStringLiteral("link") << FileError::InvalidName;
  }
  void writeFailures() {
    QFETCH(QString, path);
    QFETCH(int, code);
    FileRef f(at(path));
    QCOMPARE(f.writeAtomically("data\n"), code == FileError::None);
    QCOMPARE(f.lastError(), code);
  }

  // Skipped under uid 0, where permission bits do not stop a read.
  void unreadableFileIsAccessDenied() {
    if (geteuid() == 0)
      QSKIP("permissions do not stop the superuser");
    const QString path = at(QStringLiteral("locked.txt"));
    FileRef f(path);
    QVERIFY(f.writeAtomically("secret\n"));
    // With all permissions cleared, the read fails with AccessDenied instead of a raw number.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    QByteArray contents;
    QVERIFY(!f.read(contents, Cap));
    QCOMPARE(f.lastError(), FileError::AccessDenied);
  }

  // keepAs copies over an existing file at the second name, leaves the original readable, and
  // leaves no copy-plus-.new file behind.
  void keepAsGivesASecondNameReplacingAnOlderOne() {
    const QString copy = at(QStringLiteral("kept.bad"));
    FileRef older(copy);
    QVERIFY(older.writeAtomically("older\n"));
    FileRef f(at(QStringLiteral("present.txt")));
    QVERIFY(f.keepAs(copy));
    QByteArray contents;
    QVERIFY(older.read(contents, Cap));
    QCOMPARE(contents, QByteArray("hello\n"));
    QVERIFY(f.read(contents, Cap));
    QCOMPARE(contents, QByteArray("hello\n"));
    QVERIFY(!QFile::exists(copy + QStringLiteral(".new")));
  }

  // createFolder on the path of an existing file is refused with InvalidName.
  void folderOverAFileIsInvalidName() {
    FileRef f(at(QStringLiteral("present.txt")));
    QVERIFY(!f.createFolder());
    QCOMPARE(f.lastError(), FileError::InvalidName);
  }

  // Known system errors map to named codes. ENOSPC has no named code and passes through unchanged.
  void systemErrorsMapOntoNamedCodes_data() {
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("code");
    QTest::newRow("ENOENT") << ENOENT << FileError::NotFound;
    QTest::newRow("EACCES") << EACCES << FileError::AccessDenied;
    QTest::newRow("EROFS") << EROFS << FileError::AccessDenied;
    QTest::newRow("ENOMEM") << ENOMEM << FileError::OutOfMemory;
    QTest::newRow("EBUSY") << EBUSY << FileError::InUse;
    QTest::newRow("EEXIST") << EEXIST << FileError::InvalidName;
    QTest::newRow("ENOSPC keeps its number") << ENOSPC << ENOSPC;
    // A system number that would read as a named code must not.
    QTest::newRow("101 is not 'not found'") << 101 << FileError::UnknownIO;
  }
  void systemErrorsMapOntoNamedCodes() {
    QFETCH(int, err);
    QFETCH(int, code);
    QCOMPARE(FileError::fromErrno(err), code);
  }

  // Folder paths end in a slash, so child can append a name directly without adding a separator.
  void folderPathEndsWithSeparator() {
    FileRef folder(at(QStringLiteral("folder")));
    QVERIFY(folder.absolutePath().endsWith(QLatin1Char('/')));
    QCOMPARE(folder.child(QStringLiteral("x.txt")).absolutePath(),
             folder.absolutePath() + QStringLiteral("x.txt"));
    QCOMPARE(FileRef(at(QStringLiteral("present.txt"))).displayName(),
             QStringLiteral("present.txt"));
  }

  // A rewrite replaces the whole file: nothing of a longer previous content
  // survives.
  void rewriteReplacesWholeFile() {
    // Writing a shorter text after a longer one must leave only the shorter one, with no tail of
    // the first.
    FileRef f(at(QStringLiteral("rewrite.txt")));
    QVERIFY(f.writeAtomically("a much longer first version\n"));
    QVERIFY(f.writeAtomically("short\n"));
    QByteArray contents;
    QVERIFY(f.read(contents, Cap));
    QCOMPARE(contents, QByteArray("short\n"));
  }
};

QTEST_GUILESS_MAIN(TestFileRef)
#include "tst_fileref.moc"
