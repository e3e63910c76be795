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
  // A folder's absolute path ends with the separator, so a file name can be
  // appended to it directly.
  QString absolutePath() const;
  FileRef parent() const;
  FileRef child(const QString &name) const;
  bool exists() const;
  bool isFolder() const;
  int lastError() const { return lastError_; }

  bool createFolder();
  bool remove();
  // Reads the whole file.
  bool read(QByteArray &contents);
  // Replaces the whole file in one step: a crash or a full disk during the
  // write leaves the previous file as it was.
  bool writeAtomically(const QByteArray &contents);

  // Checks the reference itself: a missing file gives NotFound, a missing
  // parent folder DestinationMissing.
  void probe();

private:
  QString path_;
  int lastError_ = FileError::None;
};
