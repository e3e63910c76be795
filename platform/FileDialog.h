#pragma once

#include <QString>

// The system's open-file dialog. Returns the chosen absolute path, or an empty
// string when the user cancelled.
class FileDialog {
public:
  virtual ~FileDialog() = default;
  virtual QString openFile(const QString &caption, const QString &filter) = 0;
};

// Where the open dialog starts: the folder of the last file picked while it
// is still there, else the user's documents folder, else the home folder;
// never the folder the program happened to be started from.
namespace FileDialogStart {
// `lastPicked`: the path of the file picked last, empty for none.
// `documents`: the user's documents folder.
QString folder(const QString &lastPicked, const QString &documents);
} // namespace FileDialogStart
