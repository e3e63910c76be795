#pragma once

class FileRef;
class MsgBox;
class TextModule;

// Tells the user, in the interface language, why a file operation failed.
class FileErrorReport {
public:
  FileErrorReport(MsgBox &msgBox, const TextModule &texts) : msgBox_(msgBox), texts_(texts) {}

  // Shows the report of the reference's last error; true when there was
  // none.
  bool AfficheFileError(FileRef &f);
  // The report of one error code for that file.
  void TrouveFileErreur(FileRef &f, int code);

private:
  MsgBox &msgBox_;
  const TextModule &texts_;
};
