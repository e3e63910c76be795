#include "app/Preferences.h"

#include "app/FileErrorReport.h"
#include "platform/MsgBox.h"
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

Preferences::Preferences(MsgBox &msgBox, FileErrorReport &fileErrors, const TextModule &texts,
                         Hooks hooks, QObject *parent)
    : QObject(parent), msgBox_(msgBox), fileErrors_(fileErrors), texts_(texts),
      hooks_(std::move(hooks)) {}

void Preferences::change(const Settings &next) {
  if (next == value_)
    return;
  const Settings before = std::exchange(value_, next);
  emit changed(before);
}

void Preferences::setLanguage(int langage, bool automatic) {
  Settings next = value_;
  next.Langage = langage;
  next.AutoLangage = automatic;
  change(next);
}

void Preferences::read() {
  Settings value = value_;
  FileRef f;
  switch (store_.read(value, hooks_.systemLanguage(), f)) {
  case PrefsStore::ReadResult::Read:
    change(value);
    break;
  case PrefsStore::ReadResult::Damaged:
    // What was read before the damage stays in effect.
    change(value);
    msgBox_.styled(f.displayName() + QStringLiteral(". ") + texts_[Txt::ReadError],
                   MsgStyle::Exclamation, texts_[Txt::Warning] + QStringLiteral(" !"));
    // The user's file is kept before it is replaced; when it cannot be kept,
    // it is not replaced either.
    if (!store_.keepDamaged(f)) {
      fileErrors_.AfficheFileError(f);
      break;
    }
    write();
    break;
  case PrefsStore::ReadResult::FirstStart:
    write();
    break;
  case PrefsStore::ReadResult::Failed:
    fileErrors_.AfficheFileError(f);
    break;
  case PrefsStore::ReadResult::NoFolder:
    msgBox_.styled(QString::fromUtf16(NoConfigFolder), MsgStyle::Exclamation,
                   texts_[Txt::Warning] + QStringLiteral(" !"));
    break;
  }
}

bool Preferences::write() {
  if (!store_.located())
    return false;
  Settings value = value_;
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
