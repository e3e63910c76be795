/*
 * Unpacks a gzipped or plain tar release archive in two readings. The survey reads every header
 * without writing anything. It refuses absolute paths, parent references, hard links, special
 * files, duplicates, links leading out of the tree and archives over the entry or byte limits, and
 * it strips a shared top folder. extract then reopens the file, checks that each header matches
 * its surveyed entry, and writes it below the destination through Writer. checkArchiveListing runs
 * only the survey, on bytes in memory; unpackArchive runs both readings and then requires the
 * program and the marker file.
 */
#include "update/install/ArchiveUnpacker.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Kind { File, Folder, Link };

// rawPath matches the entry between the two readings; parts is the cleaned path; target is set
// only for links, and executable only for files.
struct Entry {
  QByteArray rawPath;
  QStringList parts;
  Kind kind = Kind::File;
  QByteArray target;
  bool executable = false;
};

// None with an empty detail means accepted; each check returns one, and callers stop at the first
// that is not None.
struct Refusal {
  InstallError error = InstallError::None;
  QString detail;
};

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_read_free)>;

QString systemError() {
  return qt_error_string(errno);
}

// A reader of gzipped (or plain) tar, opened by `open`.
template <class Open> ArchivePtr openReader(Refusal &refusal, Open open) {
  ArchivePtr reader(archive_read_new(), &archive_read_free);
  if (!reader) {
    refusal = {InstallError::ArchiveUnreadable, QStringLiteral("out of memory")};
    return reader;
  }
  archive_read_support_filter_gzip(reader.get());
  archive_read_support_format_tar(reader.get());
  // A failed open puts libarchive's message in the refusal and returns a null reader, which
  // callers test.
  if (open(reader.get()) != ARCHIVE_OK) {
    refusal = {InstallError::ArchiveUnreadable,
               QString::fromLocal8Bit(archive_error_string(reader.get()))};
    reader.reset();
  }
  return reader;
}

ArchivePtr openArchive(const QString &path, Refusal &refusal) {
  constexpr size_t blockSize = 64 * 1024;
  const QByteArray name = QFile::encodeName(path);
  return openReader(refusal, [&](archive *reader) {
    return archive_read_open_filename(reader, name.constData(), blockSize);
  });
}

ArchivePtr openBytes(QByteArrayView bytes, Refusal &refusal) {
  return openReader(refusal, [&](archive *reader) {
    return archive_read_open_memory(reader, bytes.data(), size_t(bytes.size()));
  });
}

// The entry's path as clean components, or why it is refused.
Refusal splitPath(const QByteArray &raw, QStringList &parts) {
  const QString path = QFile::decodeName(raw);
  if (path.isEmpty())
    return {InstallError::ArchiveUnreadable, QStringLiteral("empty path")};
  // Example: "a/./b//c" gives parts a, b, c; "a/../b" is refused whole even though it stays
  // inside; "/etc" is absolute.
  if (path.startsWith(QLatin1Char('/')))
    return {InstallError::AbsolutePath, path};
  for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".."))
      return {InstallError::ParentReference, path};
    if (part != QLatin1String("."))
      parts.append(part);
  }
  return {};
}

Refusal readEntry(archive_entry *header, Entry &entry) {
  const char *raw = archive_entry_pathname(header);
  entry.rawPath = raw ? QByteArray(raw) : QByteArray();
  if (const Refusal refusal = splitPath(entry.rawPath, entry.parts);
      refusal.error != InstallError::None)
    return refusal;
  const QString shown = QFile::decodeName(entry.rawPath);
  if (archive_entry_hardlink(header) != nullptr)
    return {InstallError::SpecialFile, shown};
  switch (archive_entry_filetype(header)) {
  case AE_IFREG:
    entry.kind = Kind::File;
    entry.executable = (archive_entry_perm(header) & 0111) != 0;
    break;
  case AE_IFDIR:
    entry.kind = Kind::Folder;
    break;
  case AE_IFLNK: {
    entry.kind = Kind::Link;
    const char *target = archive_entry_symlink(header);
    entry.target = target ? QByteArray(target) : QByteArray();
    if (entry.target.isEmpty() || entry.target.startsWith('/'))
      return {InstallError::LinkOutside, shown};
    break;
  }
  default:
    return {InstallError::SpecialFile, shown};
  }
  // A path that cleans down to nothing, such as "./", passes only as a folder, and the writer
  // skips it.
  if (entry.parts.isEmpty() && entry.kind != Kind::Folder)
    return {InstallError::ArchiveUnreadable, shown};
  return {};
}

// Every entry under one top folder (a release archive's
// "skirmora-<version>-Linux/") or the tree's own files at the top.
bool sharesTopFolder(const QList<Entry> &entries) {
  // Example: "r/bin/x" and "r/lib/y" share "r"; a file at the top or a second top name gives
  // false. Entries without parts are ignored, so a list of only those gives false.
  QString top;
  for (const Entry &entry : entries) {
    if (entry.parts.isEmpty())
      continue;
    if (entry.parts.size() == 1 && entry.kind != Kind::Folder)
      return false;
    if (top.isEmpty())
      top = entry.parts.first();
    else if (entry.parts.first() != top)
      return false;
  }
  return !top.isEmpty();
}

QString joined(const QStringList &parts) {
  return parts.join(QLatin1Char('/'));
}

// A link's target, resolved from the link's own folder, must stay inside the
// tree and must not pass through another link: the tree's links then can
// never lead out of it, whatever order they were unpacked in.
Refusal checkLinkTarget(const Entry &link, const QHash<QString, Kind> &kinds) {
  // Starts from the link's own folder, where ".." pops a component: "a/l -> ../x" resolves to x,
  // while "a/l -> ../../x" runs out and is refused.
  QStringList resolved = link.parts.mid(0, link.parts.size() - 1);
  const QStringList steps = QFile::decodeName(link.target).split(QLatin1Char('/'));
  const Refusal outside{InstallError::LinkOutside, joined(link.parts) + QStringLiteral(" -> ") +
                                                       QFile::decodeName(link.target)};
  for (qsizetype i = 0; i < steps.size(); ++i) {
    const QString &step = steps.at(i);
    if (step.isEmpty() || step == QLatin1String("."))
      continue;
    if (step == QLatin1String("..")) {
      if (resolved.isEmpty())
        return outside;
      resolved.removeLast();
      continue;
    }
    resolved.append(step);
    const bool last = i == steps.size() - 1;
    // Every step but the last is looked up, and a path the archive lacks counts as a folder; the
    // last step may itself be a link.
    if (!last && kinds.value(joined(resolved), Kind::Folder) == Kind::Link)
      return outside;
  }
  return {};
}

Refusal checkTree(QList<Entry> &entries) {
  // Stripping comes first, so the later checks and the writer see paths relative to the release
  // tree; the top folder's own entry is left without parts.
  if (sharesTopFolder(entries)) {
    for (Entry &entry : entries)
      if (!entry.parts.isEmpty())
        entry.parts.removeFirst();
  }
  QHash<QString, Kind> kinds;
  for (const Entry &entry : entries) {
    if (entry.parts.isEmpty())
      continue;
    const QString path = joined(entry.parts);
    const auto known = kinds.constFind(path);
    // A path seen twice is refused unless both are folders.
    if (known != kinds.constEnd() && !(*known == Kind::Folder && entry.kind == Kind::Folder))
      return {InstallError::DuplicateEntry, path};
    kinds.insert(path, entry.kind);
  }
  // Runs after every path is in kinds, so a link is found wherever it stands in the archive.
  for (const Entry &entry : entries) {
    // Nothing may be written through a link.
    for (qsizetype n = 1; n < entry.parts.size(); ++n)
      if (kinds.value(joined(entry.parts.mid(0, n)), Kind::Folder) == Kind::Link)
        return {InstallError::LinkOutside, joined(entry.parts)};
    if (entry.kind == Kind::Link)
      if (const Refusal refusal = checkLinkTarget(entry, kinds);
          refusal.error != InstallError::None)
        return refusal;
  }
  return {};
}

// Reads every header without writing anything.
Refusal survey(const ArchivePtr &reader, const UnpackLimits &limits, QList<Entry> &entries) {
  Refusal refusal;
  std::int64_t total = 0;
  archive_entry *header = nullptr;
  for (;;) {
    const int status = archive_read_next_header(reader.get(), &header);
    if (status == ARCHIVE_EOF)
      break;
    if (status < ARCHIVE_WARN)
      return {InstallError::ArchiveUnreadable,
              QString::fromLocal8Bit(archive_error_string(reader.get()))};
    // Checked before adding, so at most maxEntries entries are accepted.
    if (entries.size() >= limits.maxEntries)
      return {InstallError::TooManyEntries, QString::number(limits.maxEntries)};
    Entry entry;
    if (refusal = readEntry(header, entry); refusal.error != InstallError::None)
      return refusal;
    if (entry.kind == Kind::File) {
      // Header sizes are summed here; the writer counts again the bytes it actually receives.
      const std::int64_t size = archive_entry_size(header);
      if (size < 0)
        return {InstallError::ArchiveUnreadable, QFile::decodeName(entry.rawPath)};
      total += size;
      if (total > limits.maxBytes)
        return {InstallError::TooLarge, QString::number(limits.maxBytes)};
    }
    entries.append(entry);
    if (archive_read_data_skip(reader.get()) < ARCHIVE_WARN)
      return {InstallError::ArchiveUnreadable,
              QString::fromLocal8Bit(archive_error_string(reader.get()))};
  }
  if (entries.isEmpty())
    return {InstallError::NotARelease, QStringLiteral("empty archive")};
  return checkTree(entries);
}

// Writes accepted entries below destination_, making parent folders as needed. written_ sums file
// bytes over the whole extraction, so maxBytes bounds the whole tree.
class Writer {
public:
  Writer(const QString &destination, const UnpackLimits &limits)
      : destination_(destination), limits_(limits) {}

  Refusal write(archive *reader, const Entry &entry) {
    if (entry.parts.isEmpty())
      return {};
    const QString path = destination_ + QLatin1Char('/') + joined(entry.parts);
    // An entry's parents need not appear earlier in the archive.
    if (const Refusal refusal = makeFolders(entry.parts.mid(0, entry.parts.size() - 1));
        refusal.error != InstallError::None)
      return refusal;
    switch (entry.kind) {
    case Kind::Folder:
      return makeFolder(path);
    case Kind::Link:
      // The target is written as stored, after checkTree has resolved it inside the tree.
      if (::symlink(entry.target.constData(), QFile::encodeName(path).constData()) != 0)
        return {InstallError::StagingFailed, path + QStringLiteral(": ") + systemError()};
      return {};
    case Kind::File:
      return writeFile(reader, path, entry.executable);
    }
    return {};
  }

private:
  Refusal makeFolder(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0755) == 0)
      return {};
    // EEXIST passes only when lstat shows a real folder, so an existing file, or a link to a
    // folder, is refused.
    struct stat info {};
    if (errno == EEXIST && ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode))
      return {};
    return {InstallError::StagingFailed, path + QStringLiteral(": ") + systemError()};
  }

  Refusal makeFolders(const QStringList &parts) {
    QString path = destination_;
    for (const QString &part : parts) {
      path += QLatin1Char('/') + part;
      if (const Refusal refusal = makeFolder(path); refusal.error != InstallError::None)
        return refusal;
    }
    return {};
  }

  Refusal writeFile(archive *reader, const QString &path, bool executable) {
    const mode_t mode = executable ? 0755 : 0644;
    // O_EXCL with O_NOFOLLOW refuses any existing file or link at the path instead of writing into
    // it or through it.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
      return {InstallError::StagingFailed, path + QStringLiteral(": ") + systemError()};
    const Refusal refusal = copyData(reader, fd, path);
    // fchmod makes the mode exact whatever umask open applied; the descriptor is closed even after
    // a refusal.
    const bool modeSet = ::fchmod(fd, mode) == 0;
    const bool closed = ::close(fd) == 0;
    if (refusal.error != InstallError::None)
      return refusal;
    if (!modeSet || !closed)
      return {InstallError::StagingFailed, path + QStringLiteral(": ") + systemError()};
    return {};
  }

  Refusal copyData(archive *reader, int fd, const QString &path) {
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
      const la_ssize_t got = archive_read_data(reader, buffer.data(), buffer.size());
      if (got == 0)
        return {};
      if (got < 0)
        return {InstallError::ArchiveUnreadable,
                QString::fromLocal8Bit(archive_error_string(reader))};
      // Example: with maxBytes 100 and 80 bytes already written, a 30-byte chunk makes 110 and
      // stops before it is written.
      written_ += got;
      if (written_ > limits_.maxBytes)
        return {InstallError::TooLarge, QString::number(limits_.maxBytes)};
      // A short write continues where it stopped, and EINTR retries; zero or any other error
      // refuses.
      for (la_ssize_t done = 0; done < got;) {
        const ssize_t n = ::write(fd, buffer.data() + done, static_cast<size_t>(got - done));
        if (n < 0 && errno == EINTR)
          continue;
        if (n <= 0)
          return {InstallError::StagingFailed, path + QStringLiteral(": ") + systemError()};
        done += n;
      }
    }
  }

  QString destination_;
  UnpackLimits limits_;
  std::int64_t written_ = 0;
};

// Path, kind and link target identify an entry between the readings; sizes and permissions are not
// compared.
bool sameEntry(const Entry &a, const Entry &b) {
  return a.rawPath == b.rawPath && a.kind == b.kind && a.target == b.target;
}

// Second reading: writes what the survey accepted, entry for entry.
Refusal extract(const QString &archivePath, const QString &destination, const UnpackLimits &limits,
                const QList<Entry> &accepted) {
  Refusal refusal;
  const ArchivePtr reader = openArchive(archivePath, refusal);
  if (!reader)
    return refusal;
  Writer writer(destination, limits);
  archive_entry *header = nullptr;
  // Reads exactly the surveyed headers in order; a difference stops the extraction, and what was
  // written so far stays in the destination.
  for (const Entry &expected : accepted) {
    Entry entry;
    if (archive_read_next_header(reader.get(), &header) < ARCHIVE_WARN ||
        readEntry(header, entry).error != InstallError::None || !sameEntry(entry, expected))
      return {InstallError::ArchiveUnreadable, QStringLiteral("archive changed while unpacking")};
    if (refusal = writer.write(reader.get(), expected); refusal.error != InstallError::None)
      return refusal;
  }
  return {};
}

// Looked up in the stripped tree: the program must be an executable regular file, and the marker a
// file.
bool holdsRelease(const QString &root) {
  const QFileInfo program(programPath(root));
  const QFileInfo marker(root + QLatin1Char('/') + QLatin1String(InstallLayout::RelocatableMarker));
  return program.isFile() && program.isExecutable() && marker.isFile();
}

} // namespace

InstallResult checkArchiveListing(QByteArrayView archiveBytes, const UnpackLimits &limits) {
  Refusal refusal;
  const ArchivePtr reader = openBytes(archiveBytes, refusal);
  QList<Entry> entries;
  if (reader)
    refusal = survey(reader, limits, entries);
  return {refusal.error, refusal.detail};
}

InstallResult unpackArchive(const QString &archivePath, const QString &destination,
                            const UnpackLimits &limits) {
  QList<Entry> entries;
  Refusal refusal;
  if (const ArchivePtr reader = openArchive(archivePath, refusal))
    refusal = survey(reader, limits, entries);
  // Extraction starts only after the whole survey passed.
  if (refusal.error == InstallError::None)
    refusal = extract(archivePath, destination, limits, entries);
  // An archive that unpacks cleanly but lacks the program or the marker is NotARelease, with the
  // marker's name as detail.
  if (refusal.error == InstallError::None && !holdsRelease(destination))
    refusal = {InstallError::NotARelease, QLatin1String(InstallLayout::RelocatableMarker)};
  return {refusal.error, refusal.detail};
}
