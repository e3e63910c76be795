/*
 * Keeps the update journal beside the tree root, tied to an flock owned by a JournalLock.
 * formatJournal and parseJournal convert between the struct and four lines of text. createJournal
 * links a locked, fsynced temporary file into place only when no journal exists yet. openJournal
 * locks an existing journal without waiting and reads it.
 */
#include "update/install/UpdateJournal.h"

#include "update/install/InstallLayout.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto FormatLine = "skirmora-update 1";

QByteArray native(const QString &path) {
  return QFile::encodeName(path);
}

// Expects exactly three words, a key and two numbers, as in "old 2049 131075". The caller checks
// the key itself.
bool parseId(const QList<QByteArray> &words, FolderId &folder) {
  bool deviceOk = false;
  bool inodeOk = false;
  folder.device = words.value(1).toULongLong(&deviceOk);
  folder.inode = words.value(2).toULongLong(&inodeOk);
  return words.size() == 3 && deviceOk && inodeOk;
}

// The staging folder must be the root's own sibling: the journal names it,
// and recovery removes what it names. Its last part is what mkdtemp puts
// there, letters and digits.
bool isStagingName(const QString &root, const QString &name) {
  const QString prefix = QFileInfo(root).fileName() + QLatin1String(InstallLayout::StagingSuffix);
  // A root path ending in a slash has an empty file name, so it is rejected rather than matching
  // on the suffix alone.
  if (!name.startsWith(prefix) || name.size() != prefix.size() + InstallLayout::RandomPartLength ||
      QFileInfo(root).fileName().isEmpty() || name.contains(QLatin1Char('/')))
    return false;
  return std::all_of(name.end() - InstallLayout::RandomPartLength, name.end(), [](QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
  });
}

bool writeAll(int fd, const QByteArray &data) {
  for (qsizetype done = 0; done < data.size();) {
    // write may take less than asked, so the loop continues from where it stopped. An interrupted
    // call is retried, and a zero return counts as failure.
    const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += n;
  }
  // fsync makes the text durable before the caller links it into place.
  return ::fsync(fd) == 0;
}

QByteArray readCapped(int fd) {
  struct stat info {};
  // A non-regular or oversized file yields empty bytes, which parseJournal rejects for having too
  // few lines.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size > InstallLayout::MaxJournalBytes)
    return {};
  QByteArray text(static_cast<qsizetype>(info.st_size), '\0');
  const ssize_t n = ::pread(fd, text.data(), static_cast<size_t>(text.size()), 0);
  // A short read also gives empty bytes, never a partial journal.
  return n == text.size() ? text : QByteArray();
}

} // namespace

QByteArray formatJournal(const UpdateJournal &journal) {
  const auto id = [](const char *key, const FolderId &folder) {
    return QByteArray(key) + ' ' + QByteArray::number(folder.device) + ' ' +
           QByteArray::number(folder.inode) + '\n';
  };
  // Four lines, each ending in a newline, e.g. "staging <name>" then "old 2049 131075" and "new
  // 2049 131090" after the format line.
  return QByteArray(FormatLine) + '\n' + "staging " + QFile::encodeName(journal.stagingName) +
         '\n' + id("old", journal.oldTree) + id("new", journal.newTree);
}

bool parseJournal(const QString &root, QByteArrayView bytes, UpdateJournal &journal) {
  const QByteArray text = bytes.toByteArray();
  const QList<QByteArray> lines = text.split('\n');
  // At least four parts, because the final newline leaves an empty fifth part that is ignored.
  if (lines.size() < 4 || lines.at(0) != FormatLine)
    return false;
  const QList<QByteArray> staging = lines.at(1).split(' ');
  // A staging name that contains a space splits into more words and fails here.
  if (staging.size() != 2 || staging.at(0) != "staging")
    return false;
  journal.stagingName = QFile::decodeName(staging.at(1));
  const QList<QByteArray> oldWords = lines.at(2).split(' ');
  const QList<QByteArray> newWords = lines.at(3).split(' ');
  return isStagingName(root, journal.stagingName) && oldWords.value(0) == "old" &&
         newWords.value(0) == "new" && parseId(oldWords, journal.oldTree) &&
         parseId(newWords, journal.newTree);
}

JournalLock &JournalLock::operator=(JournalLock &&other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

JournalLock::~JournalLock() {
  if (fd_ >= 0)
    ::close(fd_);
}

InstallResult createJournal(const QString &root, const UpdateJournal &journal, JournalLock &lock) {
  QByteArray temp = native(root + QLatin1String(InstallLayout::JournalTempSuffix) +
                           QLatin1String(InstallLayout::RandomTemplate));
  // Locked before it is put in place: nobody may ever see the journal unlocked
  // while this process works.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0)
    return {InstallError::StagingFailed, qt_error_string(errno)};
  // From here the descriptor is owned, so every early return closes it and drops the lock.
  JournalLock held(fd);
  const QByteArray target = native(journalPath(root));
  if (::flock(fd, LOCK_EX) != 0 || !writeAll(fd, formatJournal(journal))) {
    // errno is saved before unlink can overwrite it.
    const int error = errno;
    ::unlink(temp.constData());
    return {InstallError::StagingFailed, qt_error_string(error)};
  }
  // link() never replaces: a journal already there is another update.
  const int linked = ::link(temp.constData(), target.constData()) == 0 ? 0 : errno;
  ::unlink(temp.constData());
  if (linked == EEXIST)
    return {InstallError::UpdateInProgress, journalPath(root)};
  if (linked != 0)
    return {InstallError::StagingFailed, qt_error_string(linked)};
  syncFolder(QFileInfo(root).absolutePath());
  // The lock passes to the caller only once the journal is in place and its folder is synced.
  lock = std::move(held);
  return {};
}

JournalState openJournal(const QString &root, UpdateJournal &journal, JournalLock &lock) {
  const QByteArray path = native(journalPath(root));
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT ? JournalState::Absent : JournalState::Unreadable;
  JournalLock held(fd);
  // Does not wait: a lock someone else holds means an installer at work, reported as Busy.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    return errno == EWOULDBLOCK ? JournalState::Busy : JournalState::Unreadable;
  // The holder may have removed it between our open and our lock.
  struct stat opened {};
  struct stat current {};
  // If the identities differ, or the path is gone, the file that was locked is no longer the
  // journal, so it is treated as absent.
  if (::fstat(fd, &opened) != 0 || ::lstat(path.constData(), &current) != 0 ||
      opened.st_ino != current.st_ino || opened.st_dev != current.st_dev)
    return JournalState::Absent;
  if (!parseJournal(root, readCapped(fd), journal)) {
    // The lock is handed over even for an unreadable journal, so the caller holds it while
    // deciding what to do.
    lock = std::move(held);
    return JournalState::Unreadable;
  }
  lock = std::move(held);
  return JournalState::Present;
}

bool removeJournal(const QString &root) {
  // A journal that is already gone counts as removed.
  const bool removed = ::unlink(native(journalPath(root)).constData()) == 0 || errno == ENOENT;
  syncFolder(QFileInfo(root).absolutePath());
  return removed;
}
