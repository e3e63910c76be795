#pragma once

#include "app/settings/Settings.h"
#include "platform/FileRef.h"

#include <QString>

// Where the preferences file lives, and its reading and writing as a whole.
class PrefsStore {
public:
  enum class ReadResult {
    Read,       // the value holds what the file says
    FirstStart, // no file yet
    Damaged,    // the file's lines do not make a preferences file
    Failed,     // the file could not be reached; `file` tells why
  };

  QString PreferencesFileName;
  FileRef PrefsFolder;
  QString PrefFile;
  int PrefVersion = 5;

  // The "Harrowend" folder of the user's configuration folder, created when
  // missing, and the file in it.
  void Locate();

  // Reads the file into the value (see SettingsFile::read). The reference
  // used, with its error code, is left in `file`.
  ReadResult read(Settings &value, int autoLangage, FileRef &file) const;
  // Replaces the whole file; false with the reason in `file` when it failed,
  // the previous file then left as it was.
  bool write(const Settings &value, FileRef &file) const;
};
