#pragma once

#include <QString>

// The system's open-file dialog. Returns the chosen absolute path, or an empty
// string when the user cancelled.
class FileDialog {
public:
  virtual ~FileDialog() = default;
  virtual QString openFile(const QString &caption, const QString &filter) = 0;
};
