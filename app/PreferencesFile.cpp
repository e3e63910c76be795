#include "app/PreferencesFile.h"

#include "app/FileErrorReport.h"
#include "platform/MsgBox.h"
#include "platform/SystemLanguage.h"
#include "settings/Preferences.h"
#include "settings/SystemLanguageMap.h"
#include "texts/TextModule.h"

#include <utility>

namespace {
// Read before any language is known to the file; as the other start-up
// reports of the environment, in English.
constexpr char16_t NoConfigFolder[] =
    u"Your settings cannot be kept: the environment names no home folder (HOME is not set) and "
    u"no absolute configuration folder (XDG_CONFIG_HOME). The game runs with its default "
    u"settings and saves nothing.";
} // namespace

PreferencesFile::PreferencesFile(Preferences &preferences, MsgBox &msgBox,
                                 FileErrorReport &fileErrors, const TextModule &texts,
                                 const SystemLanguage &systemLanguage, const QString &file,
                                 Hooks hooks)
    : preferences_(preferences), msgBox_(msgBox), fileErrors_(fileErrors), texts_(texts),
      systemLanguage_(systemLanguage), hooks_(std::move(hooks)), store_(file) {}

void PreferencesFile::read() {
  Settings value = preferences_.value();
  FileRef f;
  const PrefsStore::ReadResult result =
      store_.read(value, SystemLanguageMap::autoLangage(systemLanguage_.preferredLanguages()), f);
  // What the reading tells the user is said in the language in force before
  // it, and the value read takes effect once the reading is over.
  switch (result) {
  case PrefsStore::ReadResult::Read:
    break;
  case PrefsStore::ReadResult::Damaged:
    // What was read before the damage stays in effect.
    msgBox_.styled(f.displayName() + QStringLiteral(". ") + texts_[Txt::ReadError],
                   MsgStyle::Exclamation, texts_[Txt::Warning] + QStringLiteral(" !"));
    // The user's file is kept before it is replaced; when it cannot be kept,
    // it is not replaced either.
    if (!store_.keepDamaged(f)) {
      fileErrors_.AfficheFileError(f);
      break;
    }
    write(value);
    break;
  case PrefsStore::ReadResult::FirstStart:
    write(value);
    break;
  case PrefsStore::ReadResult::Failed:
    fileErrors_.AfficheFileError(f);
    break;
  case PrefsStore::ReadResult::NoFolder:
    msgBox_.styled(QString::fromUtf16(NoConfigFolder), MsgStyle::Exclamation,
                   texts_[Txt::Warning] + QStringLiteral(" !"));
    break;
  }
  if (result == PrefsStore::ReadResult::Read || result == PrefsStore::ReadResult::Damaged)
    preferences_.change(value);
}

bool PreferencesFile::write() {
  return write(preferences_.value());
}

bool PreferencesFile::write(Settings value) {
  if (!store_.located())
    return false;
  const QPoint position = hooks_.windowPosition ? hooks_.windowPosition() : QPoint();
  value.WindowTop = position.y();
  value.WindowLeft = position.x();
  FileRef f;
  if (!store_.write(value, f)) {
    fileErrors_.AfficheFileError(f);
    return false;
  }
  return true;
}
