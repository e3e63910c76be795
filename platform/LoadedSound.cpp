#include "platform/LoadedSound.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSoundModule, "skirmora.sound", QtWarningMsg)

LoadedSound::LoadedSound(const QString &modulePath) : module_(modulePath) {}

// The player goes first; the module stays loaded to the end of the run, as
// the media framework's own threads may still run code of it.
LoadedSound::~LoadedSound() = default;

void LoadedSound::prepare() {
  if (tried_)
    return;
  tried_ = true;
  sound_ = module_.make<Sound>(ModuleEntries::MakeSound);
  if (!sound_)
    qCWarning(lcSoundModule, "The game stays silent.");
}

void LoadedSound::play(const QString &path) {
  prepare();
  if (sound_)
    sound_->play(path);
}
