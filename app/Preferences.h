#pragma once

#include "app/PrefsStore.h"
#include "app/settings/Settings.h"

#include <QObject>
#include <QPoint>

#include <functional>

class FileErrorReport;
class MsgBox;
class TextModule;

// The one live copy of what the preferences file stores: every part reads
// its setting here and changes it here, and the file is read and written
// from here only.
class Preferences : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // The language the system's gives: a file that says "automatic" reads
    // as that language.
    std::function<int()> systemLanguage;
    // Where the main window's content is now: the window is moved by the
    // user, and the file keeps its place as it is when written.
    std::function<QPoint()> windowPosition;
  };

  Preferences(MsgBox &msgBox, FileErrorReport &fileErrors, const TextModule &texts, Hooks hooks,
              QObject *parent = nullptr);

  const Settings &value() const { return value_; }
  // Replaces the value, telling everyone who follows it when it differs.
  // Nothing is written: see write().
  void change(const Settings &next);
  // The language in force and whether it follows the system's.
  void setLanguage(int langage, bool automatic);

  // Where the file lives (see PrefsStore::Locate).
  void locate() { store_.Locate(); }
  const PrefsStore &store() const { return store_; }
  // Tests point the store at a file of their own.
  PrefsStore &store() { return store_; }

  // Reads the file into the value. A damaged file is reported, kept beside
  // it and replaced; a missing one is written; a file that cannot be reached
  // is reported. What was read before damage stays in effect.
  void read();
  // Writes the whole value; false after a reported failure, or when there is
  // nowhere to write (said once, at start-up).
  bool write();
  // For the tests of the writer's merge: writes `value` as it is.
  bool write(const Settings &value, FileRef &file) { return store_.write(value, file); }

signals:
  // The value differs from `before`.
  void changed(const Settings &before);

private:
  MsgBox &msgBox_;
  FileErrorReport &fileErrors_;
  const TextModule &texts_;
  Hooks hooks_;
  PrefsStore store_;
  Settings value_;
};
