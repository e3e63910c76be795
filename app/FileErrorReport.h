#pragma once

#include <QList>
#include <QString>

class FileRef;
class MsgBox;
class TextModule;
struct RefusedDocument;

// Tells the user, in the interface language, why a file operation failed.
class FileErrorReport {
public:
  FileErrorReport(MsgBox &msgBox, const TextModule &texts) : msgBox_(msgBox), texts_(texts) {}

  // Shows the report of the reference's last error; true when there was
  // none.
  bool AfficheFileError(FileRef &f);
  // The report of one error code for that file.
  void TrouveFileErreur(FileRef &f, int code);
  // One report for several files, each with its own error, in one box.
  void reportTogether(const QList<RefusedDocument> &failures);

private:
  // The file's name and what went wrong, on two lines.
  QString message(const FileRef &f, int code) const;
  // Shows the text in the box every file error is told in.
  void warn(const QString &text);

  MsgBox &msgBox_;
  const TextModule &texts_;
};
