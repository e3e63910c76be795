#include "app/PrefsStore.h"

#include "app/settings/SettingsFile.h"

#include <QStandardPaths>

void PrefsStore::Locate() {
  PreferencesFileName = QString::fromUtf16(SettingsFile::FileName);
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  PrefsFolder = FileRef(config).child(QStringLiteral("Harrowend"));
  if (!PrefsFolder.isFolder())
    PrefsFolder.createFolder();
  // A child's path has its separator whatever the folder's state, so the file
  // never lands beside a folder that could not be made.
  PrefFile = PrefsFolder.child(PreferencesFileName).absolutePath();
}

PrefsStore::ReadResult PrefsStore::read(Settings &value, int autoLangage, FileRef &file) const {
  if (PrefsFolder.isValid() && PrefsFolder.lastError() != FileError::None) {
    file = PrefsFolder;
    return ReadResult::Failed;
  }
  file = FileRef(PrefFile);
  file.probe();
  const int code = file.lastError();
  if (code == FileError::NotFound)
    return ReadResult::FirstStart;
  if (code != FileError::None)
    return ReadResult::Failed;
  QByteArray bytes;
  if (!file.read(bytes, SettingsFile::MaxBytes) || !SettingsFile::read(bytes, value, autoLangage))
    return ReadResult::Damaged;
  return ReadResult::Read;
}

bool PrefsStore::keepDamaged(FileRef &file) const {
  if (!file.isRegularFile())
    return true;
  return file.keepAs(PrefFile + QString::fromUtf16(DamagedSuffix));
}

bool PrefsStore::write(const Settings &value, FileRef &file) const {
  file = FileRef(PrefFile);
  return file.writeAtomically(SettingsFile::write(value, PrefVersion));
}
