#pragma once

#include "platform/FileRef.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include <QString>

#include <optional>

// Where the preferences file lives, and its reading and writing as a whole.
class PrefsStore {
public:
  enum class ReadResult {
    Read,       // the value holds what the file says
    FirstStart, // no file yet
    Damaged,    // the file's lines do not make a preferences file
    Failed,     // the file could not be reached; `file` tells why
    NoFolder,   // there is no configuration folder to keep it in
  };

  // `file`: where the file is, instead of the user's configuration folder
  // (a test's own file); Locate() then leaves it where it is.
  explicit PrefsStore(QString file = {});

  // Where the user's damaged file is kept: the file's path followed by it.
  static constexpr char16_t DamagedSuffix[] = u".bad";

  QString PreferencesFileName;
  FileRef PrefsFolder;
  QString PrefFile;
  int PrefVersion = SettingsFile::Version;

  // The "Harrowend" folder of the user's configuration folder, created when
  // missing, and the file in it. A folder that cannot be made keeps its
  // error in PrefsFolder, and reading reports it. Without a configuration
  // folder nothing is located: see located().
  void Locate();
  // The user's configuration folder: XDG_CONFIG_HOME when it is an absolute
  // path (a relative one is ignored, as the XDG base-directory rules say),
  // otherwise ".config" in the home folder. Empty when neither names an
  // absolute folder (HOME unset): the toolkit would then give "//.config".
  static QString configFolder();
  // Whether Locate() found where the file lives; when not, nothing is read
  // or written anywhere.
  bool located() const { return !PrefFile.isEmpty(); }

  // Reads the file into the value (see SettingsFile::read). The reference
  // used, with its error code, is left in `file`: the folder's when the
  // folder could not be made. Only a regular file is read; anything else in
  // its place is damaged.
  // What the file said is kept as the base of later writes.
  ReadResult read(Settings &value, int autoLangage, FileRef &file);
  // Before a damaged file is replaced, keeps it as the file's path followed
  // by DamagedSuffix (only the newest). Something that is not a regular file
  // is never replaced, so there is nothing to keep. False, with the reason
  // in `file`, when the copy could not be made: the file must then stay.
  bool keepDamaged(FileRef &file) const;
  // Replaces the whole file; false with the reason in `file` when it failed,
  // the previous file then left as it was. Another program of the user may
  // have written the file since this one read it: under a lock beside the
  // file, what this program changed since is merged into what the file holds
  // now (see SettingsMerge), and the rest of the file stays.
  bool write(const Settings &value, FileRef &file);

  // The lock beside the file: the file's path followed by it.
  static constexpr char16_t LockSuffix[] = u".lock";

private:
  ReadResult readFile(Settings &value, int autoLangage, FileRef &file) const;

  // The value as this program last read or wrote the file; none before the
  // file was first read.
  std::optional<Settings> base_;
  int autoLangage_ = 0;
  bool fixedFile_ = false;
};
