#pragma once

#include "platform/ProgramModule.h"
#include "platform/Sound.h"

#include <QString>

#include <memory>

// Plays through the sound module, which brings the media framework and its
// codecs: the program's start does not wait for them to load. The module is
// loaded once, by prepare() or at the first sound; where it cannot be loaded
// the program stays silent, as on a machine without audio output.
class LoadedSound final : public Sound {
public:
  explicit LoadedSound(const QString &modulePath);
  ~LoadedSound() override;
  LoadedSound(const LoadedSound &) = delete;
  LoadedSound &operator=(const LoadedSound &) = delete;

  void prepare() override;
  void play(const QString &path) override;

  bool loaded() const { return sound_ != nullptr; }

private:
  ProgramModule module_;
  bool tried_ = false;
  std::unique_ptr<Sound> sound_;
};
