#include "app/PrefsStore.h"

#include "platform/LockFilePath.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsMerge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <chrono>

Q_LOGGING_CATEGORY(lcPrefs, "skirmora.prefs", QtWarningMsg)

namespace {
// Another program holds the lock only while it reads and writes the file.
constexpr std::chrono::seconds LockWait{5};
} // namespace

QString PrefsStore::configFolder() {
  const QString configHome = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
  const QString home = QFile::decodeName(qgetenv("HOME"));
  // The test mode's folder lies in the home folder too.
  if (QStandardPaths::isTestModeEnabled())
    return QDir::isAbsolutePath(home)
               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               : QString();
  if (QDir::isAbsolutePath(configHome))
    return QDir::cleanPath(configHome);
  if (QDir::isAbsolutePath(home))
    return QDir(QDir::cleanPath(home)).filePath(QStringLiteral(".config"));
  return {};
}

PrefsStore::PrefsStore(QString file) : PrefFile(std::move(file)), fixedFile_(!PrefFile.isEmpty()) {
  if (fixedFile_) {
    const QFileInfo where(PrefFile);
    PreferencesFileName = where.fileName();
    PrefsFolder = FileRef(where.path());
  }
}

void PrefsStore::Locate() {
  if (fixedFile_)
    return;
  PreferencesFileName = QString::fromUtf16(SettingsFile::FileName);
  const QString config = configFolder();
  if (config.isEmpty()) {
    PrefsFolder = FileRef();
    PrefFile.clear();
    return;
  }
  PrefsFolder = FileRef(config).child(QStringLiteral("Harrowend"));
  if (!PrefsFolder.isFolder())
    PrefsFolder.createFolder();
  // A child's path has its separator whatever the folder's state, so the file
  // never lands beside a folder that could not be made.
  PrefFile = PrefsFolder.child(PreferencesFileName).absolutePath();
}

PrefsStore::ReadResult PrefsStore::read(Settings &value, int autoLangage, FileRef &file) {
  const ReadResult result = readFile(value, autoLangage, file);
  base_ = value;
  autoLangage_ = autoLangage;
  return result;
}

PrefsStore::ReadResult PrefsStore::readFile(Settings &value, int autoLangage, FileRef &file) const {
  if (!located())
    return ReadResult::NoFolder;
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

bool PrefsStore::write(const Settings &value, FileRef &file) {
  file = FileRef(PrefFile);
  if (!located())
    return false;
  const QString lockPath = PrefFile + QString::fromUtf16(LockSuffix);
  QLockFile lock(lockPath);
  // A lock that cannot be had (a folder that takes no file reports itself
  // at the write; a program that holds the lock and hangs; something other
  // than a file at its path, which is never opened) costs the merge only,
  // never the write.
  if (const QString what = LockFilePath::refusal(lockPath); !what.isEmpty())
    qCWarning(lcPrefs).noquote() << "writing without the lock:" << lockPath << "is" << what;
  else if (!lock.tryLock(int(std::chrono::milliseconds(LockWait).count())))
    qCWarning(lcPrefs) << "writing without the lock:" << lock.error();
  Settings merged = value;
  Settings theirs = Settings{};
  QByteArray bytes;
  if (base_ && FileRef(PrefFile).read(bytes, SettingsFile::MaxBytes) &&
      SettingsFile::read(bytes, theirs, autoLangage_))
    merged = SettingsMerge::merge(*base_, value, theirs);
  if (!file.writeAtomically(SettingsFile::write(merged, PrefVersion)))
    return false;
  base_ = value;
  return true;
}
