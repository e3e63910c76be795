// Installation of a verified archive over a relocatable tree in a temporary
// folder. The "program" in each tree is a small shell script that answers
// --version and, when started by the installer, confirms that it is up.

#include "update/install/InstallKind.h"
#include "update/install/Installer.h"
#include "update/install/SaveToDownloads.h"
#include "update/install/StagingFolder.h"
#include "update/install/UpdateJournal.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These are the exact lines the fake program prints for --version. installRelocatable is given
// NewVersion as the version it must see, and versionOf compares against both to tell which tree is
// in the root.
constexpr auto OldVersion = "Skirmora  Version 1.0.0 (Build 1)";
constexpr auto NewVersion = "Skirmora  Version 1.1.0 (Build 7)";
// A release may wrap its tree in one folder like this one. The trailing slash lets release()
// append entry names directly.
constexpr auto ReleaseTop = "skirmora-1.1.0-Linux/";
// main compares argv[1] with these three flags before any test object exists. This lets the test
// executable be started again as a child that does one job and then kills itself.
constexpr auto InstallChild = "--install-child";
constexpr auto RecoverChild = "--recover-child";
constexpr auto StagingChild = "--staging-child";
// The installer's wait for the started program's confirmation, kept short so that NeverConfirms
// rows fail within seconds.
constexpr std::chrono::milliseconds ShortConfirm{1500};

// What the fake program does when asked for its version, and when started.
enum class Behaviour { Good, FailsVersion, WrongVersion, Hangs, NeverConfirms, Floods };

// How an installation is made to fail at a given step.
enum class Failure {
  NoFolder,
  UnreadableJournal,
  LongStagingName,
  LongJournalName,
  HostileEntry,
  WrongVersion,
  BackupPathTaken,
  NeverConfirms,
};

// Builds a /bin/sh script. Given --version, it runs `answer`, and every answer ends in exit or
// exec, so that run never reaches `start`. Without --version it runs `start`. For example, Hangs
// becomes `exec sleep 30`, which outlasts the 1000 ms versionTimeout the tests set.
QByteArray fakeProgram(const QByteArray &versionLine, Behaviour behaviour) {
  QByteArray answer = "echo '" + versionLine + "'; exit 0";
  if (behaviour == Behaviour::FailsVersion)
    answer = "exit 1";
  else if (behaviour == Behaviour::WrongVersion)
    answer = "echo 'Skirmora  Version 0.9.0 (Build 1)'; exit 0";
  else if (behaviour == Behaviour::Hangs)
    answer = "exec sleep 30";
  else if (behaviour == Behaviour::Floods)
    // The right line, then far more output than a version needs.
    answer = "echo '" + versionLine + "'; head -c 20000000 /dev/zero; exit 0";
  // The run that is not a version query. The script creates the file named by
  // SKIRMORA_UPDATE_CONFIRM, if that variable is non-empty, and exits 0. NeverConfirms exits 1
  // without creating anything, so the installer never sees a confirmation.
  const QByteArray start = behaviour == Behaviour::NeverConfirms
                               ? "exit 1"
                               : "[ -n \"$SKIRMORA_UPDATE_CONFIRM\" ] && : > "
                                 "\"$SKIRMORA_UPDATE_CONFIRM\"; exit 0";
  // Only the --version case is a branch. Everything after `fi` is what the program does when
  // simply started.
  return "#!/bin/sh\nif [ \"$1\" = --version ]; then " + answer + "; fi\n" + start + "\n";
}

// One archive entry for writeArchive. type is a libarchive AE_IF* kind. data is written only for
// regular files. target is the symlink text for AE_IFLNK and, when non-empty on any other kind,
// the path of a hard link's original. perm holds the mode bits.
struct Item {
  QByteArray path;
  unsigned type = AE_IFREG;
  QByteArray data;
  QByteArray target; // link target, or the hard link's original
  int perm = 0644;
};

// These shorthands give each kind its usual mode. Folders and links carry neither data nor a
// hard-link target.
Item fileItem(const QByteArray &path, const QByteArray &data, int perm = 0644) {
  return {path, AE_IFREG, data, {}, perm};
}
Item folderItem(const QByteArray &path) {
  return {path, AE_IFDIR, {}, {}, 0755};
}
Item linkItem(const QByteArray &path, const QByteArray &target) {
  return {path, AE_IFLNK, {}, target, 0777};
}

// Returns the entries of a complete new release under `top`. top may be empty (entries at the
// archive's top), a folder with a trailing slash, or "./". A folder entry for top is added only
// when top is non-empty. share/ and share/skirmora/ get no folder entries, so the installer must
// make them from the file paths. The empty `relocatable` file is the marker whose absence makes
// NotARelease. The link `current` points at data.txt in its own folder.
QList<Item> release(const QByteArray &top, Behaviour behaviour = Behaviour::Good) {
  const QList<Item> topFolder = top.isEmpty() ? QList<Item>() : QList<Item>{folderItem(top)};
  return topFolder +
         QList<Item>{folderItem(top + "bin"),
                     fileItem(top + "bin/skirmora", fakeProgram(NewVersion, behaviour), 0755),
                     fileItem(top + "share/skirmora/relocatable", ""),
                     fileItem(top + "share/skirmora/data.txt", "new data\n"),
                     linkItem(top + "share/skirmora/current", "data.txt")};
}

// Writes a gzip-compressed restricted-pax tar and returns false at the first libarchive call that
// fails. The unique_ptr deleters free the writer and each entry on every return path, early ones
// included.
bool writeArchive(const QString &path, const QList<Item> &items) {
  std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(),
                                                                 &archive_write_free);
  archive_write_add_filter_gzip(writer.get());
  archive_write_set_format_pax_restricted(writer.get());
  if (archive_write_open_filename(writer.get(), QFile::encodeName(path).constData()) != ARCHIVE_OK)
    return false;
  for (const Item &item : items) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                        &archive_entry_free);
    archive_entry_set_pathname(entry.get(), item.path.constData());
    archive_entry_set_filetype(entry.get(), item.type);
    archive_entry_set_perm(entry.get(), static_cast<mode_t>(item.perm));
    // Only regular files get a size. Folders, links, fifos and devices are written with size 0.
    archive_entry_set_size(entry.get(), item.type == AE_IFREG ? item.data.size() : 0);
    // A symlink takes target as its link text. Any other kind with a target becomes a hard link,
    // as the "hard link" row of hostileArchiveIsRefused needs.
    if (item.type == AE_IFLNK)
      archive_entry_set_symlink(entry.get(), item.target.constData());
    else if (!item.target.isEmpty())
      archive_entry_set_hardlink(entry.get(), item.target.constData());
    if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK)
      return false;
    // Empty data is not written at all. Otherwise the byte count libarchive returns must equal the
    // whole buffer.
    if (!item.data.isEmpty() &&
        archive_write_data(writer.get(), item.data.constData(),
                           static_cast<size_t>(item.data.size())) != item.data.size())
      return false;
  }
  // Closing flushes the gzip stream. A failure here means the archive on disk may be incomplete.
  return archive_write_close(writer.get()) == ARCHIVE_OK;
}

// Creates missing parent folders, truncates or creates the file, writes all of data, then ORs
// `extra` onto the file's current permissions. The && chain stops at the first failing step.
// mkpath's own result is not checked; a missing folder shows up as a failed open.
bool writeFile(const QString &path, const QByteArray &data, QFile::Permissions extra = {}) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile out(path);
  return out.open(QIODevice::WriteOnly) && out.write(data) == data.size() &&
         out.setPermissions(out.permissions() | extra);
}

// The old tree, as an earlier release left it.
bool makeOldTree(const QString &root) {
  // The old tree has the program, executable by all, the marker and a data file, but no `current`
  // link. Snapshots of the old and new trees therefore differ in more than file contents.
  return writeFile(root + "/bin/skirmora", fakeProgram(OldVersion, Behaviour::Good),
                   QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther) &&
         writeFile(root + "/share/skirmora/relocatable", "") &&
         writeFile(root + "/share/skirmora/data.txt", "old data\n");
}

// Runs the program with --version, waiting at most 10 s. A run that does not finish, or exits
// non-zero, yields a text equal to neither version constant, so comparisons fail with a readable
// value. trimmed() drops echo's newline.
QString versionOf(const QString &root) {
  QProcess process;
  process.start(root + "/bin/skirmora", {"--version"});
  if (!process.waitForFinished(10'000) || process.exitCode() != 0)
    return QStringLiteral("(does not start)");
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Every path in the tree with its kind and content, links not followed.
QMap<QString, QByteArray> snapshot(const QString &root) {
  // Keys are paths relative to root. This lets the snapshot of the root taken before an install
  // equal the snapshot of its backup taken afterwards. Values start with the kind.
  QMap<QString, QByteArray> tree;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    QByteArray what;
    if (info.isSymLink()) {
      // readlink neither adds a NUL nor succeeds always. It returns -1 on failure, which the n > 0
      // test turns into an empty target instead of a negative length.
      std::array<char, 4096> target{};
      const ssize_t n =
          ::readlink(QFile::encodeName(path).constData(), target.data(), target.size());
      what = "link " + QByteArray(target.data(), n > 0 ? n : 0);
    } else if (info.isDir()) {
      what = "folder";
    } else {
      QFile in(path);
      // A file that cannot be opened is recorded as "file ?" rather than stopping the walk.
      what = "file " + (in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("?"));
    }
    tree.insert(QDir(root).relativeFilePath(path), what);
  }
  return tree;
}

// Lists the names in one folder, hidden ones included, in QDir's default order. The tests use it
// to check that nothing is left beside the tree or in the work folder.
QStringList folderEntries(const QString &path) {
  return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                              QDir::NoDotAndDotDot);
}

// Returns a step hook that sends SIGKILL to its own process when the installer reports the step
// whose integer value is `step`. SIGKILL cannot be caught, so no cleanup in the process runs. The
// tests pass -1 when no kill is wanted.
StepHook killAt(int step) {
  return [step](SwapStep reached) {
    if (static_cast<int>(reached) == step)
      ::raise(SIGKILL);
  };
}

// The test executable started again as the process that is killed mid-swap.
int runChild(int argc, char **argv) {
  // Each child needs its own application, because main skips the test one. The accepted argument
  // lists are: InstallChild archive root version step (6 arguments), RecoverChild root step (4),
  // and StagingChild folder (3). Exit code 0 or 1 reports the result when no kill happened.
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.value(1) == QLatin1String(InstallChild) && args.size() == 6) {
    InstallOptions options;
    options.confirmTimeout = ShortConfirm;
    options.onStep = killAt(args.at(5).toInt());
    return installRelocatable(args.at(2), args.at(3), args.at(4), options).ok() ? 0 : 1;
  }
  if (args.value(1) == QLatin1String(RecoverChild) && args.size() == 4)
    return recoverInterruptedUpdate(args.at(2), killAt(args.at(3).toInt())).ok() ? 0 : 1;
  if (args.value(1) == QLatin1String(StagingChild) && args.size() == 3) {
    // Killed while its archive is half downloaded.
    int error = 0;
    // Leaves a staging folder holding 100000 bytes of a partial download. The path is printed and
    // flushed before the kill, since SIGKILL would discard anything still buffered, and the parent
    // reads it from stdout.
    const auto staging = StagingFolder::create(args.at(2), error);
    if (!staging)
      return 1;
    QFile part(staging->filePath(QStringLiteral("skirmora-1.1.0.tar.gz.part")));
    if (!part.open(QIODevice::WriteOnly) || part.write(QByteArray(100000, 'a')) != 100000)
      return 1;
    part.close();
    std::printf("%s\n", QFile::encodeName(staging->path()).constData());
    std::fflush(stdout);
    ::raise(SIGKILL);
  }
  // Unknown arguments end normally with 2, so a parent that expects CrashExit fails visibly.
  return 2;
}

} // namespace

// QTest data columns and QFETCH need these types registered as metatypes.
Q_DECLARE_METATYPE(Item)
Q_DECLARE_METATYPE(InstallError)
Q_DECLARE_METATYPE(InstallKind)
Q_DECLARE_METATYPE(SwapStep)
Q_DECLARE_METATYPE(Behaviour)
Q_DECLARE_METATYPE(Failure)

class TestInstall : public QObject {
  Q_OBJECT

  QTemporaryDir home_;
  // A fresh folder for each test function, made in init(). Replacing the pointer deletes the
  // previous function's folder. home_, by contrast, lives for the whole run.
  std::unique_ptr<QTemporaryDir> work_;
  // The old tree sits at <work>/games/skirmora, so its siblings in games/ can be checked for
  // leftovers.
  QString root_;
  QString archive_;

  QString workPath(const QString &name) const { return work_->filePath(name); }

private slots:
  // HOME is pointed at a temporary folder for the whole run, so that saveToDownloads writes under
  // it. savedToDownloads checks that the download location starts with home_'s path.
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", QFile::encodeName(home_.path()));
    QStandardPaths::setTestModeEnabled(true);
  }

  // QTest calls this before every test function. Each test therefore starts with a new work folder
  // and an old tree that answers OldVersion.
  void init() {
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
    QDir(work_->path()).mkdir("games");
    root_ = workPath("games/skirmora");
    archive_ = workPath("update.tar.gz");
    QVERIFY(makeOldTree(root_));
    QCOMPARE(versionOf(root_), OldVersion);
  }

  // Columns: place is relative to the work folder, extraFiles are added to the tree, marker says
  // whether the relocatable marker stays, and readOnlyParent says whether the parent loses write
  // permission. Only the first row expects Relocatable; each other row changes one thing. For the
  // home rows, HOME is set to <work>/home during the test.
  void classifiesByPlace_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("extraFiles");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<bool>("readOnlyParent");
    QTest::addColumn<InstallKind>("expected");
    QTest::newRow("own folder with marker")
        << "games/skirmora" << QStringList() << true << false << InstallKind::Relocatable;
    QTest::newRow("no marker") << "games/skirmora" << QStringList() << false << false
                               << InstallKind::System;
    QTest::newRow("bin shared with another program")
        << "games/skirmora" << QStringList{"bin/other"} << true << false << InstallKind::System;
    QTest::newRow("root shared with other folders")
        << "games/skirmora" << QStringList{"Documents/notes.txt"} << true << false
        << InstallKind::System;
    QTest::newRow("home folder") << "home" << QStringList() << true << false << InstallKind::System;
    QTest::newRow("home .local") << "home/.local" << QStringList() << true << false
                                 << InstallKind::System;
    QTest::newRow("parent not writable")
        << "games/skirmora" << QStringList() << true << true << InstallKind::System;
  }

  // HOME and the parent's permissions are changed only around the classify call. The result is
  // kept and compared after both are restored, so a failing QCOMPARE, which returns at once, still
  // leaves the folder removable and HOME as it was.
  void classifiesByPlace() {
    QFETCH(QString, place);
    QFETCH(QStringList, extraFiles);
    QFETCH(bool, marker);
    QFETCH(bool, readOnlyParent);
    QFETCH(InstallKind, expected);
    // The superuser ignores permission bits, so a read-only parent could not make a difference.
    if (readOnlyParent && ::geteuid() == 0)
      QSKIP("the superuser may write any folder");
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(workPath("home")));
    const QString root = workPath(place);
    QVERIFY(makeOldTree(root));
    for (const QString &extra : extraFiles)
      QVERIFY(writeFile(root + '/' + extra, "x"));
    if (!marker)
      QVERIFY(QFile::remove(root + "/share/skirmora/relocatable"));
    const QString parent = QFileInfo(root).absolutePath();
    if (readOnlyParent)
      QVERIFY(QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner));
    const InstallKind kind = ::classify(root + "/bin/skirmora");
    // Write permission is restored so that QTemporaryDir can delete the folder.
    QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", oldHome);
    QCOMPARE(kind, expected);
    // treeRootOf, given the program's path, must give the tree's canonical folder, games/skirmora,
    // not bin.
    if (expected == InstallKind::Relocatable)
      QCOMPARE(treeRootOf(root + "/bin/skirmora"), QFileInfo(root).canonicalFilePath());
  }

  // The three layouts a release archive may have: one top folder, entries directly at the top, or
  // entries prefixed with "./".
  void goodArchiveReplacesTree_data() {
    QTest::addColumn<QByteArray>("top");
    QTest::newRow("release folder at the top") << QByteArray(ReleaseTop);
    QTest::newRow("tree files at the top") << QByteArray();
    QTest::newRow("dot-slash paths") << QByteArray("./");
  }

  // After the install, the backup beside the root must hold exactly the old tree's snapshot, and
  // games/ holds only the tree and skirmora.backup. The `current` entry must be unpacked as a
  // link, not a copy. finishUpdate then leaves only the tree.
  void goodArchiveReplacesTree() {
    QFETCH(QByteArray, top);
    QVERIFY(writeArchive(archive_, release(top)));
    const auto oldTree = snapshot(root_);
    const InstallResult result = installRelocatable(archive_, root_, NewVersion);
    QVERIFY2(result.ok(), qPrintable(describe(result.error) + ": " + result.detail));
    QCOMPARE(versionOf(root_), NewVersion);
    QCOMPARE(snapshot(root_).value("share/skirmora/current"), "link data.txt");
    QCOMPARE(snapshot(root_).value("share/skirmora/data.txt"), "file new data\n");
    QCOMPARE(snapshot(backupPath(root_)), oldTree);
    QCOMPARE(folderEntries(workPath("games")), QStringList({"skirmora", "skirmora.backup"}));
    // The next successful start removes the previous version.
    QVERIFY(finishUpdate(root_).ok());
    QCOMPARE(folderEntries(workPath("games")), QStringList{"skirmora"});
  }

  // Each row adds entries to a complete release, with the limits at InstallLayout's defaults
  // unless the row changes them. For example, release({}) has 5 entries (bin, the program, the
  // marker, data.txt and current), so a limit of 3 gives TooManyEntries. The program script alone
  // is far over 20 bytes, so a 20-byte limit gives TooLarge.
  void hostileArchiveIsRefused_data() {
    QTest::addColumn<QList<Item>>("extra");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<InstallError>("expected");
    const int entries = InstallLayout::MaxEntries;
    const qint64 bytes = InstallLayout::MaxUnpackedBytes;
    QTest::newRow("dot-dot entry") << QList<Item>{fileItem("../evil", "x")} << entries << bytes
                                   << InstallError::ParentReference;
    QTest::newRow("dot-dot inside a path") << QList<Item>{fileItem("share/../../evil", "x")}
                                           << entries << bytes << InstallError::ParentReference;
    QTest::newRow("absolute path") << QList<Item>{fileItem("/tmp/skirmora-abs-evil", "x")}
                                   << entries << bytes << InstallError::AbsolutePath;
    QTest::newRow("link to outside") << QList<Item>{linkItem("share/out", "../../outside")}
                                     << entries << bytes << InstallError::LinkOutside;
    QTest::newRow("link to an absolute path")
        << QList<Item>{linkItem("share/passwd", "/etc/passwd")} << entries << bytes
        << InstallError::LinkOutside;
    // share/up points at ../bin, which resolves from share/ to bin inside the tree. The next entry
    // writes a file through that link and must still be refused as LinkOutside.
    QTest::newRow("write through a link")
        << QList<Item>{linkItem("share/up", "../bin"), fileItem("share/up/evil", "x")} << entries
        << bytes << InstallError::LinkOutside;
    // top points at ".", the tree's top. escape points at top/../outside, which resolves through
    // top to ./../outside, one level above the tree.
    QTest::newRow("link through a link to the top")
        << QList<Item>{linkItem("top", "."), linkItem("escape", "top/../outside")} << entries
        << bytes << InstallError::LinkOutside;
    QTest::newRow("fifo") << QList<Item>{{"share/fifo", AE_IFIFO, {}, {}, 0644}} << entries << bytes
                          << InstallError::SpecialFile;
    QTest::newRow("character device") << QList<Item>{{"share/tty", AE_IFCHR, {}, {}, 0644}}
                                      << entries << bytes << InstallError::SpecialFile;
    // A regular entry with a target is written as a hard link to bin/skirmora. It is refused like
    // the fifo and the device.
    QTest::newRow("hard link") << QList<Item>{{"share/hard", AE_IFREG, {}, "bin/skirmora", 0644}}
                               << entries << bytes << InstallError::SpecialFile;
    // The release already has share/skirmora/data.txt, so this row adds the same path a second
    // time.
    QTest::newRow("same file twice") << QList<Item>{fileItem("share/skirmora/data.txt", "again")}
                                     << entries << bytes << InstallError::DuplicateEntry;
    QTest::newRow("too many entries")
        << QList<Item>() << 3 << bytes << InstallError::TooManyEntries;
    QTest::newRow("too large") << QList<Item>() << entries << qint64(20) << InstallError::TooLarge;
  }

  // Each hostile entry comes with a complete release, so that only the entry
  // itself can be the reason for the refusal.
  void hostileArchiveIsRefused() {
    // After each refusal, the tree and its snapshot are unchanged, games/ holds only the tree, and
    // the work folder holds only games and the archive. So no staging or journal is left in
    // either. The absolute-path entry also did not land at its path under /tmp.
    QFETCH(QList<Item>, extra);
    QFETCH(int, maxEntries);
    QFETCH(qint64, maxBytes);
    QFETCH(InstallError, expected);
    QVERIFY(writeArchive(archive_, release({}) + extra));
    const auto oldTree = snapshot(root_);
    InstallOptions options;
    // Limits are given as {bytes, entries}, in that order.
    options.limits = {maxBytes, maxEntries};
    const InstallResult result = installRelocatable(archive_, root_, NewVersion, options);
    QCOMPARE(result.error, expected);
    QCOMPARE(snapshot(root_), oldTree);
    QCOMPARE(folderEntries(workPath("games")), QStringList{"skirmora"});
    QCOMPARE(folderEntries(work_->path()), QStringList({"games", "update.tar.gz"}));
    QVERIFY(!QFileInfo::exists("/tmp/skirmora-abs-evil"));
    // The listing alone, from memory, refuses it for the same reason.
    QFile archive(archive_);
    QVERIFY(archive.open(QIODevice::ReadOnly));
    // The same bytes and limits, checked in memory with no tree involved, must give the same error
    // as the install did.
    QCOMPARE(checkArchiveListing(archive.readAll(), options.limits).error, expected);
  }

  // A full release listing passes. Its first half, a cut gzip stream, is ArchiveUnreadable rather
  // than accepted as a shorter archive.
  void listingOfAReleaseIsAccepted() {
    QVERIFY(writeArchive(archive_, release(ReleaseTop)));
    QFile archive(archive_);
    QVERIFY(archive.open(QIODevice::ReadOnly));
    const QByteArray bytes = archive.readAll();
    QVERIFY(checkArchiveListing(bytes).ok());
    QCOMPARE(checkArchiveListing(bytes.left(bytes.size() / 2)).error,
             InstallError::ArchiveUnreadable);
  }

  // The journal names a staging folder beside the tree, with the name
  // mkdtemp gives it, and nothing else: recovery removes what it names.
  void journalReadsOnlyWhatTheInstallerWrites_data() {
    // The journal's text has a header line, the staging name, and the old and new trees' FolderId
    // values. The root's file name is skirmora, so only the first row, skirmora.new- with six more
    // characters, is accepted. The "longer" row, with seven, shows that the length is fixed.
    QTest::addColumn<QByteArray>("staging");
    QTest::addColumn<bool>("read");
    QTest::newRow("as written") << QByteArray("skirmora.new-Ab3xYz") << true;
    QTest::newRow("another tree's") << QByteArray("other.new-Ab3xYz") << false;
    QTest::newRow("climbing out") << QByteArray("../skirmora.new-Ab3xYz") << false;
    QTest::newRow("in a sub-folder") << QByteArray("skirmora.new-Ab3/Yz") << false;
    QTest::newRow("a control character") << QByteArray("skirmora.new-Ab\x01xYz") << false;
    // The explicit length 19 keeps the NUL and the three characters after it. Without it, the
    // literal would end at the NUL.
    QTest::newRow("a NUL") << QByteArray("skirmora.new-Ab\0xYz", 19) << false;
    QTest::newRow("no random part") << QByteArray("skirmora.new-") << false;
    QTest::newRow("longer") << QByteArray("skirmora.new-Ab3xYz9") << false;
  }
  // An accepted journal must give both FolderIds, and formatting it again must give the input byte
  // for byte, so written journals read back unchanged.
  void journalReadsOnlyWhatTheInstallerWrites() {
    QFETCH(QByteArray, staging);
    QFETCH(bool, read);
    const QByteArray text =
        "skirmora-update 1\nstaging " + staging + "\nold 2049 77\nnew 2049 78\n";
    UpdateJournal journal;
    QCOMPARE(parseJournal(root_, text, journal), read);
    if (!read)
      return;
    QCOMPARE(journal.oldTree, (FolderId{2049, 77}));
    QCOMPARE(journal.newTree, (FolderId{2049, 78}));
    QCOMPARE(formatJournal(journal), text);
  }

  // The release is complete except for the marker entry. That alone must make NotARelease, with
  // the tree untouched and nothing left beside it.
  void archiveWithoutMarkerIsNotARelease() {
    QList<Item> items = release({});
    items.removeIf([](const Item &item) { return item.path.endsWith("relocatable"); });
    QVERIFY(writeArchive(archive_, items));
    const auto oldTree = snapshot(root_);
    QCOMPARE(installRelocatable(archive_, root_, NewVersion).error, InstallError::NotARelease);
    QCOMPARE(snapshot(root_), oldTree);
    QCOMPARE(folderEntries(workPath("games")), QStringList{"skirmora"});
  }

  // The first four rows fail at the version check, before any swap. The flood row prints the right
  // line but then 20 MB, and must still be ProgramDidNotRun. NeverConfirms passes the version
  // check, so its tree is swapped in and must be taken out again when no confirmation arrives.
  void programThatDoesNotStartLeavesOldTree_data() {
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<InstallError>("expected");
    QTest::newRow("fails on --version")
        << Behaviour::FailsVersion << InstallError::ProgramDidNotRun;
    QTest::newRow("hangs on --version") << Behaviour::Hangs << InstallError::ProgramDidNotRun;
    QTest::newRow("answers another version")
        << Behaviour::WrongVersion << InstallError::WrongVersion;
    QTest::newRow("floods its output") << Behaviour::Floods << InstallError::ProgramDidNotRun;
    QTest::newRow("swapped in but never confirms")
        << Behaviour::NeverConfirms << InstallError::NewProgramDidNotStart;
  }

  // versionTimeout is 1000 ms, so Hangs' 30-second sleep exceeds it. In every row the root must
  // end as it began, answer OldVersion, and have nothing beside it.
  void programThatDoesNotStartLeavesOldTree() {
    QFETCH(Behaviour, behaviour);
    QFETCH(InstallError, expected);
    QVERIFY(writeArchive(archive_, release(ReleaseTop, behaviour)));
    const auto oldTree = snapshot(root_);
    InstallOptions options;
    options.versionTimeout = std::chrono::milliseconds(1000);
    options.confirmTimeout = ShortConfirm;
    const InstallResult result = installRelocatable(archive_, root_, NewVersion, options);
    QCOMPARE(result.error, expected);
    QCOMPARE(snapshot(root_), oldTree);
    QCOMPARE(versionOf(root_), OldVersion);
    QCOMPARE(folderEntries(workPath("games")), QStringList{"skirmora"});
  }

  // A failure says which step it happened in, and leaves the program as it
  // was.
  void failureNamesItsStep_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<InstallError>("error");
    QTest::addColumn<QString>("step");
    QTest::newRow("no program folder")
        << Failure::NoFolder << InstallError::SwapFailed << "finding the program's folder";
    QTest::newRow("unreadable journal")
        << Failure::UnreadableJournal << InstallError::RecoveryFailed
        << "recovering an interrupted update";
    QTest::newRow("staging folder's name too long")
        << Failure::LongStagingName << InstallError::StagingFailed << "making the staging folder";
    QTest::newRow("journal's name too long")
        << Failure::LongJournalName << InstallError::StagingFailed << "writing the journal";
    QTest::newRow("dot-dot entry")
        << Failure::HostileEntry << InstallError::ParentReference << "unpacking the archive";
    QTest::newRow("answers another version")
        << Failure::WrongVersion << InstallError::WrongVersion << "checking the new program";
    QTest::newRow("backup path taken before the swap")
        << Failure::BackupPathTaken << InstallError::SwapFailed << "swapping the trees";
    QTest::newRow("never confirms") << Failure::NeverConfirms << InstallError::NewProgramDidNotStart
                                    << "starting the new program";
  }

  // Each case sets up exactly one failure. The result must carry the expected error and step,
  // describe(result) must start with "step: error description", and the root's snapshot must be
  // unchanged.
  void failureNamesItsStep() {
    QFETCH(Failure, failure);
    QFETCH(InstallError, error);
    QFETCH(QString, step);
    QString root = root_;
    QList<Item> items = release(ReleaseTop);
    InstallOptions options;
    options.versionTimeout = std::chrono::milliseconds(1000);
    options.confirmTimeout = ShortConfirm;
    switch (failure) {
    case Failure::NoFolder:
      // No tree exists here, so the snapshots before and after are both empty maps and must stay
      // so.
      root = workPath("games/absent");
      break;
    case Failure::UnreadableJournal:
      // A journal with garbage content makes the install fail in its recovery step, before
      // anything is unpacked.
      QVERIFY(writeFile(journalPath(root_), "not a journal\n"));
      break;
    case Failure::LongStagingName:
    case Failure::LongJournalName: {
      // A root whose own name fits, but whose staging folder, or journal
      // written aside, has a name one character too long.
      const long nameMax =
          ::pathconf(QFile::encodeName(workPath("games")).constData(), _PC_NAME_MAX);
      // pathconf returns -1 on error. Requiring more than 64 leaves room for the suffix and random
      // part, so length stays positive.
      QVERIFY(nameMax > 64);
      const char *suffix = failure == Failure::LongStagingName ? InstallLayout::StagingSuffix
                                                               : InstallLayout::JournalTempSuffix;
      // The root's name length is NAME_MAX + 1 − suffix length − RandomPartLength. For example,
      // with NAME_MAX 255, the root's name plus suffix plus random part comes to 256, one over,
      // while the root's own name fits.
      const qsizetype length =
          nameMax + 1 - qsizetype(qstrlen(suffix)) - InstallLayout::RandomPartLength;
      root = workPath("games/" + QString(length, QLatin1Char('s')));
      QVERIFY(makeOldTree(root));
      break;
    }
    case Failure::HostileEntry:
      items = release({}) + QList<Item>{fileItem("../evil", "x")};
      break;
    case Failure::WrongVersion:
      items = release(ReleaseTop, Behaviour::WrongVersion);
      break;
    case Failure::BackupPathTaken:
      // Something else puts a folder, not empty, where the old tree goes.
      options.onStep = [this](SwapStep reached) {
        if (reached == SwapStep::OldBackupRemoved)
          writeFile(backupPath(root_) + "/other", "x");
      };
      break;
    case Failure::NeverConfirms:
      items = release(ReleaseTop, Behaviour::NeverConfirms);
      break;
    }
    QVERIFY(writeArchive(archive_, items));
    const auto oldTree = snapshot(root);
    const InstallResult result = installRelocatable(archive_, root, NewVersion, options);
    QCOMPARE(result.error, error);
    QCOMPARE(describe(result.step), step);
    const QString text = describe(result);
    QVERIFY2(text.startsWith(step + ": " + describe(error)), qPrintable(text));
    QCOMPARE(snapshot(root), oldTree);
  }

  // A program started by the installer runs the recovery at its start: it
  // must leave the trees to the installer that holds the journal.
  void recoveryLeavesRunningUpdateAlone() {
    QVERIFY(writeArchive(archive_, release(ReleaseTop)));
    InstallResult duringSwap;
    InstallOptions options;
    options.onStep = [&](SwapStep step) {
      if (step == SwapStep::FirstRename)
        duringSwap = recoverInterruptedUpdate(root_);
    };
    QVERIFY(installRelocatable(archive_, root_, NewVersion, options).ok());
    QCOMPARE(duringSwap.error, InstallError::UpdateInProgress);
    QCOMPARE(versionOf(root_), NewVersion);
  }

  // A backup and a journal file, whose content is not a journal's, are set up, with the confirm
  // variable naming confirmPath. The first finishUpdate creates the confirm file, unsets the
  // variable and keeps the backup while the journal exists. Once the journal is gone, a second
  // call removes the backup. The root keeps the old version throughout.
  void finishUpdateConfirmsAndRemovesBackup() {
    QVERIFY(makeOldTree(backupPath(root_)));
    QVERIFY(writeFile(journalPath(root_), "pending"));
    qputenv(InstallLayout::ConfirmVariable, QFile::encodeName(confirmPath(root_)));
    QVERIFY(finishUpdate(root_).ok());
    QVERIFY(QFileInfo::exists(confirmPath(root_)));
    QVERIFY(!qEnvironmentVariableIsSet(InstallLayout::ConfirmVariable));
    QVERIFY2(QFileInfo::exists(backupPath(root_)), "kept while the journal decides");
    QVERIFY(QFile::remove(journalPath(root_)));
    QVERIFY(finishUpdate(root_).ok());
    QVERIFY(!QFileInfo::exists(backupPath(root_)));
    QCOMPARE(versionOf(root_), OldVersion);
  }

  void killedAtAnyStepLeavesAProgram_data() {
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<SwapStep>("installKill");
    QTest::addColumn<SwapStep>("recoveryKill");
    // -1 means no kill in the separate recovery process.
    const auto none = SwapStep(-1);
    const std::pair<SwapStep, const char *> steps[] = {
        {SwapStep::JournalWritten, "journal written"},
        {SwapStep::Unpacked, "unpacked"},
        {SwapStep::VersionChecked, "version checked"},
        {SwapStep::OldBackupRemoved, "old backup removed"},
        {SwapStep::FirstRename, "first rename"},
        {SwapStep::SecondRename, "second rename"},
        {SwapStep::NewProgramStarted, "new program started"},
        {SwapStep::Confirmed, "confirmed"},
        {SwapStep::Committed, "committed"}};
    // Install rows use a good program and kill the installing child right after each listed step.
    for (const auto &[step, name] : steps)
      QTest::addRow("install killed after %s", name) << Behaviour::Good << step << none;
    // With NeverConfirms, the install rolls back. These rows kill it during that rollback.
    QTest::newRow("rollback killed after putting back")
        << Behaviour::NeverConfirms << SwapStep::PutBack << none;
    QTest::newRow("rollback killed after removing the new tree")
        << Behaviour::NeverConfirms << SwapStep::NewTreeRemoved << none;
    // These rows kill the install at one step, then start a recovery child that is killed at a
    // later step of its own.
    QTest::newRow("recovery killed after putting back")
        << Behaviour::Good << SwapStep::SecondRename << SwapStep::PutBack;
    QTest::newRow("recovery killed after removing the new tree")
        << Behaviour::Good << SwapStep::FirstRename << SwapStep::NewTreeRemoved;
  }

  // The child must end by CrashExit, which shows that the hook reached the chosen step.
  // Afterwards, and after any killed recovery, the root must hold a program that starts. A full
  // recovery and finishUpdate in this process must then succeed. The result must be either the
  // exact old tree or the new version, with nothing beside it, and a further update must work.
  void killedAtAnyStepLeavesAProgram() {
    QFETCH(Behaviour, behaviour);
    QFETCH(SwapStep, installKill);
    QFETCH(SwapStep, recoveryKill);
    QVERIFY(writeArchive(archive_, release(ReleaseTop, behaviour)));
    // An earlier update's backup, which the installer removes on its way.
    QVERIFY(makeOldTree(backupPath(root_)));
    const auto oldTree = snapshot(root_);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {InstallChild, archive_, root_, NewVersion, QString::number(int(installKill))});
    QVERIFY(child.waitForFinished(30'000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    if (installKill == SwapStep::NewProgramStarted) {
      // Let the started program confirm, so that no confirmation arrives
      // after the recovery below.
      QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(confirmPath(root_)), 5000);
    }
    // versionOf runs twice, once per comparison, and each run must answer one of the two versions.
    QVERIFY2(versionOf(root_) == OldVersion || versionOf(root_) == NewVersion,
             "the root holds a program that starts right after the kill");

    if (recoveryKill != SwapStep(-1)) {
      QProcess recovery;
      recovery.start(QCoreApplication::applicationFilePath(),
                     {RecoverChild, root_, QString::number(int(recoveryKill))});
      QVERIFY(recovery.waitForFinished(30'000));
      QCOMPARE(recovery.exitStatus(), QProcess::CrashExit);
      QVERIFY(versionOf(root_) == OldVersion || versionOf(root_) == NewVersion);
    }

    // Recovery runs in this process with no hook, after all children are gone, so nothing holds
    // the journal any more.
    const InstallResult recovered = recoverInterruptedUpdate(root_);
    QVERIFY2(recovered.ok(), qPrintable(describe(recovered.error) + ": " + recovered.detail));
    QVERIFY(finishUpdate(root_).ok());
    const QString version = versionOf(root_);
    if (version == OldVersion)
      QCOMPARE(snapshot(root_), oldTree);
    else
      QCOMPARE(version, NewVersion);
    QCOMPARE(folderEntries(workPath("games")), QStringList{"skirmora"});
    // The next update works from the state that was left.
    QVERIFY(writeArchive(archive_, release(ReleaseTop)));
    QVERIFY(installRelocatable(archive_, root_, NewVersion).ok());
    QCOMPARE(versionOf(root_), NewVersion);
  }

  // The first save keeps the suggested name in the download folder and passes the products page
  // through. The user then overwrites that file. A second save, whose name tries to climb with
  // ../.., still lands in the download folder as "skirmora-1.1.0-Linux (1).tar.gz", and the user's
  // file keeps its content.
  void savedToDownloads() {
    const QString source = workPath("verified.tar.gz");
    QVERIFY(writeFile(source, "archive bytes"));
    const QUrl products("https://www.example.org/Contents/ProductsEnglish.html");
    const SavedArchive first = saveToDownloads(source, "skirmora-1.1.0-Linux.tar.gz", products);
    QVERIFY2(first.ok(), qPrintable(first.detail));
    QCOMPARE(first.productsPage, products);
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QVERIFY(downloads.startsWith(home_.path()));
    QCOMPARE(first.path, downloads + "/skirmora-1.1.0-Linux.tar.gz");
    QVERIFY(writeFile(first.path, "the user's own file"));

    const SavedArchive second =
        saveToDownloads(source, "../../skirmora-1.1.0-Linux.tar.gz", products);
    QVERIFY(second.ok());
    QCOMPARE(second.path, downloads + "/skirmora-1.1.0-Linux (1).tar.gz");
    QFile copy(second.path);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), "archive bytes");
    QFile kept(first.path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), "the user's own file");
    // home_ outlives this test, so the download folder is removed to keep saveToDownloadsFailures
    // from finding it.
    QVERIFY(QDir(downloads).removeRecursively());
  }

  // A file where the download folder belongs gives DownloadFolderUnavailable, and the products
  // page is still returned. The file is removed before the comparisons, so a failing check does
  // not leave it behind. A missing source gives SaveFailed with an empty path, and nothing appears
  // in the download location.
  void saveToDownloadsFailures() {
    const QUrl products("https://www.example.org/Contents/ProductsGerman.html");
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QVERIFY(writeFile(downloads, "a file where the folder should be"));
    QVERIFY(writeFile(workPath("verified.tar.gz"), "archive bytes"));
    const SavedArchive blocked = saveToDownloads(workPath("verified.tar.gz"), "a.tar.gz", products);
    QVERIFY(QFile::remove(downloads));
    QCOMPARE(blocked.error, InstallError::DownloadFolderUnavailable);
    QCOMPARE(blocked.productsPage, products);
    const SavedArchive missing = saveToDownloads(workPath("absent.tar.gz"), "a.tar.gz", products);
    QCOMPARE(missing.error, InstallError::SaveFailed);
    QVERIFY(missing.path.isEmpty());
    QCOMPARE(folderEntries(downloads), QStringList());
  }

  // Only the folders this program made, that no running process holds, go;
  // look-alikes stay, whatever they hold.
  void abandonedStagingFoldersGoAtTheNextStart() {
    const QString under = workPath("tmp");
    QVERIFY(QDir().mkpath(under));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {StagingChild, under});
    QVERIFY(child.waitForFinished(30'000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QString left = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    QVERIFY2(QFileInfo(left).isDir(), qPrintable(left));
    QCOMPARE(QFileInfo(left).dir().absolutePath(), QDir(under).absolutePath());

    int error = 0;
    const auto inUse = StagingFolder::create(under, error);
    QVERIFY(inUse);
    const auto lookAlike = [&](const QString &name, bool marker) {
      const QString folder = under + QLatin1Char('/') + name;
      QDir().mkpath(folder);
      if (marker)
        QFile(folder + QLatin1Char('/') + StagingLayout::Marker).open(QIODevice::WriteOnly);
      QFile(folder + QStringLiteral("/archive.tar.gz")).open(QIODevice::WriteOnly);
      return folder;
    };
    QStringList staying = {
        inUse->path(),
        lookAlike(QStringLiteral("skirmora-update-nomark"), false),
        lookAlike(QStringLiteral("skirmora-update-toolongname"), true),
        lookAlike(QStringLiteral("Skirmora-abcdef"), true),
    };
    const QString nested = lookAlike(QStringLiteral("skirmora-update-nested"), true);
    QVERIFY(QDir().mkpath(nested + QStringLiteral("/inner")));
    staying << nested;
    const QString target = lookAlike(QStringLiteral("elsewhere"), true);
    const QString link = under + QStringLiteral("/skirmora-update-linked");
    QVERIFY(QFile::link(target, link));
    staying << link << target;
    if (::geteuid() == 0) {
      const QString foreign = lookAlike(QStringLiteral("skirmora-update-others"), true);
      // Only the superuser can give the folder to user and group IDs other than its own.
      QCOMPARE(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
      staying << foreign;
    }

    QCOMPARE(removeAbandonedStagingFolders(under), 1);
    QVERIFY(!QFileInfo::exists(left));
    for (const QString &path : staying)
      QVERIFY2(QFileInfo(path).isDir(), qPrintable(path));
    QCOMPARE(removeAbandonedStagingFolders(under), 0);
  }

  // A staging folder's name starts with StagingLayout::Prefix. Releasing the owning pointer
  // deletes the folder along with the file in it. Creating one under a missing folder fails, with
  // ENOENT in the out-parameter.
  void stagingFolderGoesWithItsOwner() {
    int error = 0;
    auto staging = StagingFolder::create(workPath(""), error);
    QVERIFY(staging);
    const QString path = staging->path();
    QVERIFY(QFileInfo(path).fileName().startsWith(StagingLayout::Prefix));
    QFile(staging->filePath("a.tar.gz")).open(QIODevice::WriteOnly);
    staging.reset();
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!StagingFolder::create(workPath("absent"), error));
    QCOMPARE(error, ENOENT);
  }

  // A TMPDIR that names no folder: the update is staged in /tmp, never in
  // the root or the working folder, and where nothing can be staged the
  // failure names the folder.
  void temporaryFolderIsAFolder_data() {
    QTest::addColumn<QString>("tmpdir"); // "<work>/" stands for the test's folder
    QTest::addColumn<QString>("folder");
    // An existing folder given with a trailing slash comes back cleaned. A missing folder, a file,
    // an empty value and a relative path all fall back to /tmp.
    QTest::newRow("a folder") << "<work>/"
                              << "<work>";
    QTest::newRow("a missing folder") << "<work>/absent"
                                      << "/tmp";
    QTest::newRow("a file") << "<work>/file"
                            << "/tmp";
    QTest::newRow("empty") << ""
                           << "/tmp";
    QTest::newRow("relative") << "tmp"
                              << "/tmp";
  }
  // The file is made so that "<work>/file" names a file. TMPDIR is restored before QCOMPARE, which
  // returns early on failure. replace() edits this row's local copies of the fetched strings.
  void temporaryFolderIsAFolder() {
    QFETCH(QString, tmpdir);
    QFETCH(QString, folder);
    QFile(workPath("file")).open(QIODevice::WriteOnly);
    const QString work = QDir::cleanPath(workPath(""));
    const QByteArray kept = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmpdir.replace("<work>", work)));
    const QString chosen = temporaryFolder();
    qputenv("TMPDIR", kept);
    QCOMPARE(chosen, folder.replace("<work>", work));
  }

  // No folder, the root written two ways ("//." cleans to "/"), and a relative path must all
  // refuse with ENOENT, and no skirmora-update-* entry may appear in "/".
  void nothingIsStagedOutsideATemporaryFolder_data() {
    QTest::addColumn<QString>("under");
    QTest::newRow("no folder") << QString();
    QTest::newRow("the root") << "/";
    QTest::newRow("the root, written long") << "//.";
    QTest::newRow("relative") << "here";
  }
  void nothingIsStagedOutsideATemporaryFolder() {
    QFETCH(QString, under);
    const QStringList rootBefore = QDir("/").entryList({"skirmora-update-*"}, QDir::AllEntries);
    int error = 0;
    QVERIFY(!StagingFolder::create(under, error));
    QCOMPARE(error, ENOENT);
    QCOMPARE(QDir("/").entryList({"skirmora-update-*"}, QDir::AllEntries), rootBefore);
  }

  // Steps run from just after None up to RemovingPrevious. The count equals int(RemovingPrevious)
  // when None is 0 and no two steps share a name. For example, with RemovingPrevious at 9, steps 1
  // to 9 give 9 distinct names.
  void everyStepHasAName() {
    QSet<QString> names;
    for (int step = int(InstallStep::None) + 1; step <= int(InstallStep::RemovingPrevious); ++step)
      names.insert(describe(InstallStep(step)));
    QCOMPARE(names.size(), int(InstallStep::RemovingPrevious));
    QVERIFY(!names.contains(QString()));
    QVERIFY(!names.contains("unknown step"));
  }

  // Errors run from None to SaveFailed inclusive, hence the +1. Each must have its own text, and
  // none may be the fallback text.
  void everyErrorHasADescription() {
    QSet<QString> texts;
    for (int e = int(InstallError::None); e <= int(InstallError::SaveFailed); ++e)
      texts.insert(describe(InstallError(e)));
    QCOMPARE(texts.size(), int(InstallError::SaveFailed) + 1);
    QVERIFY(!texts.contains("Unknown error"));
  }
};

// Child flags are checked before any QCoreApplication is made, so a child never runs the test
// functions. Otherwise qExec runs each private slot, with init() before each one.
int main(int argc, char **argv) {
  if (argc > 1 && (qstrcmp(argv[1], InstallChild) == 0 || qstrcmp(argv[1], RecoverChild) == 0 ||
                   qstrcmp(argv[1], StagingChild) == 0))
    return runChild(argc, argv);
  QCoreApplication app(argc, argv);
  TestInstall test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_install.moc"
