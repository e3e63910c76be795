#pragma once

#include <QByteArray>
#include <QString>

// Error codes of the last file operation, as the file-error report shows them.
namespace FileError {
constexpr int None = 0;
constexpr int DestinationMissing = 100;
constexpr int NotFound = 101;
constexpr int AccessDenied = 102;
constexpr int OutOfMemory = 103;
constexpr int InUse = 104;
constexpr int InvalidName = 105;
// Any other failure carries the system's error number when it has one.
constexpr int UnknownIO = -36;

int fromErrno(int err);
} // namespace FileError

// A reference to a file or folder by absolute path that remembers the error
// code of its most recent operation.
class FileRef {
public:
  FileRef() = default;
  explicit FileRef(const QString &absolutePath);

  bool isValid() const { return !path_.isEmpty(); }
  QString name() const;
  QString displayName() const;
  // An existing folder's absolute path ends with the separator; any other
  // path (a folder not made yet included) does not.
  QString absolutePath() const;
  FileRef parent() const;
  FileRef child(const QString &name) const;
  bool exists() const;
  bool isFolder() const;
  // A regular file itself: a link, even to a regular file, is not one.
  bool isRegularFile() const;
  int lastError() const { return lastError_; }

  bool createFolder();
  bool remove();
  // Reads a regular file, at most maxBytes + 1 bytes of it: more than
  // maxBytes in `contents` means the file is larger than the caller takes.
  // Anything else (a link, a pipe, a device) is refused unopened.
  bool read(QByteArray &contents, qint64 maxBytes);
  // Replaces the whole file in one step: a crash or a full disk during the
  // write leaves the previous file as it was. Only a regular file is
  // replaced; a link is neither followed nor replaced.
  bool writeAtomically(const QByteArray &contents);
  // Gives the file a second name, replacing whatever had that name: the
  // file itself stays where it is, so it outlives its own replacement.
  bool keepAs(const QString &otherPath);

  // Checks the reference itself: a missing file gives NotFound, a missing
  // parent folder DestinationMissing. A link counts as present, whatever it
  // points to.
  void probe();

private:
  QString path_;
  int lastError_ = FileError::None;
};
