#include "app/PrefsStore.h"

#include "app/settings/SettingsFile.h"

#include <QFileInfo>
#include <QStandardPaths>

void PrefsStore::Locate() {
  PreferencesFileName = QString::fromUtf16(SettingsFile::FileName);
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  PrefsFolder = FileRef(config).child(QStringLiteral("Harrowend"));
  if (!PrefsFolder.exists())
    PrefsFolder.createFolder();
  PrefFile = PrefsFolder.absolutePath() + PreferencesFileName;
}

PrefsStore::ReadResult PrefsStore::read(Settings &value, int autoLangage, FileRef &file) const {
  file = FileRef(PrefFile);
  file.probe();
  const int code = file.lastError();
  if (code == FileError::NotFound)
    return ReadResult::FirstStart;
  if (!file.exists() || code != FileError::None)
    return ReadResult::Failed;
  if (QFileInfo(PrefFile).size() > SettingsFile::MaxBytes)
    return ReadResult::Damaged;
  QByteArray bytes;
  if (!file.read(bytes) || !SettingsFile::read(bytes, value, autoLangage))
    return ReadResult::Damaged;
  return ReadResult::Read;
}

bool PrefsStore::write(const Settings &value, FileRef &file) const {
  file = FileRef(PrefFile);
  return file.writeAtomically(SettingsFile::write(value, PrefVersion));
}
