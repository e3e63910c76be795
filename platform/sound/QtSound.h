#pragma once

#include "platform/Sound.h"

#include <QHash>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

// Plays through the media framework. Where there is no audio output the
// player is never made, so a backend that cannot cope without a device is
// never reached.
class QtSound final : public Sound {
public:
  QtSound();
  ~QtSound() override;
  void play(const QString &path) override;

  // True when a player could be made for the file (tests use it to follow
  // playback to its end).
  QMediaPlayer *playerFor(const QString &path);

private:
  struct Loaded {
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;
  };
  QHash<QString, std::shared_ptr<Loaded>> loaded_;
};
