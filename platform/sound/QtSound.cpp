#include "platform/sound/QtSound.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

QMediaPlayer *QtSound::playerFor(const QString &path) {
  auto it = loaded_.find(path);
  if (it == loaded_.end()) {
    // Looked up once: a missing file or a machine without audio output stays
    // silent for the rest of the run.
    std::shared_ptr<Loaded> entry;
    if (QFileInfo::exists(path) && !QMediaDevices::audioOutputs().isEmpty()) {
      entry = std::make_shared<Loaded>();
      entry->output = std::make_unique<QAudioOutput>();
      entry->player = std::make_unique<QMediaPlayer>();
      entry->player->setAudioOutput(entry->output.get());
      entry->player->setSource(QUrl::fromLocalFile(path));
    }
    it = loaded_.insert(path, entry);
  }
  return it.value() ? it.value()->player.get() : nullptr;
}

void QtSound::play(const QString &path) {
  if (QMediaPlayer *player = playerFor(path)) {
    // Starting the same sound again restarts it from the beginning.
    if (player->playbackState() == QMediaPlayer::PlayingState)
      player->setPosition(0);
    player->play();
  }
}
