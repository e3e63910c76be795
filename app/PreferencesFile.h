#pragma once

#include "app/PrefsStore.h"
#include "settings/Settings.h"

#include <QPoint>

#include <functional>

class FileErrorReport;
class MsgBox;
class Preferences;
class SystemLanguage;
class TextModule;

// The preferences file: the live preferences are read from it and written to
// it from here only, and what goes wrong is told to the user.
class PreferencesFile {
public:
  struct Hooks {
    // Where the main window's content is now: the window is moved by the
    // user, and the file keeps its place as it is when written.
    std::function<QPoint()> windowPosition;
  };

  // `file`: where the file is, instead of the user's configuration folder
  // (a test's own); empty for the user's.
  // `systemLanguage`: a file that says "automatic" reads as the language the
  // system gives.
  PreferencesFile(Preferences &preferences, MsgBox &msgBox, FileErrorReport &fileErrors,
                  const TextModule &texts, const SystemLanguage &systemLanguage,
                  const QString &file, Hooks hooks);

  // Where the file lives (see PrefsStore::Locate).
  void locate() { store_.Locate(); }
  const PrefsStore &store() const { return store_; }

  // Reads the file into the value. A damaged file is reported, kept beside
  // it and replaced; a missing one is written; a file that cannot be reached
  // is reported. What was read before damage stays in effect.
  void read();
  // Writes the whole value; false after a reported failure, or when there is
  // nowhere to write (said once, at start-up).
  bool write();
  // For the tests of the writer's merge: writes `value` as it is.
  bool write(const Settings &value, FileRef &file) { return store_.write(value, file); }

private:
  // Writes `value` with the window's place as it is now.
  bool write(Settings value);

  Preferences &preferences_;
  MsgBox &msgBox_;
  FileErrorReport &fileErrors_;
  const TextModule &texts_;
  const SystemLanguage &systemLanguage_;
  Hooks hooks_;
  PrefsStore store_;
};
