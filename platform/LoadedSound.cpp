#include "platform/LoadedSound.h"

#include "platform/sound/SoundModuleEntry.h"

#include <QFileInfo>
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
  const QString path = module_.fileName();
  if (!QFileInfo(path).isFile()) {
    qCWarning(lcSoundModule, "No sound module at %s: the game stays silent.", qPrintable(path));
    return;
  }
  const auto make =
      reinterpret_cast<SoundModuleEntry::Factory>(module_.resolve(SoundModuleEntry::Symbol));
  if (!make) {
    qCWarning(lcSoundModule, "The sound module cannot be loaded (%s): the game stays silent.",
              qPrintable(module_.errorString()));
    return;
  }
  sound_.reset(make());
}

void LoadedSound::play(const QString &path) {
  prepare();
  if (sound_)
    sound_->play(path);
}
