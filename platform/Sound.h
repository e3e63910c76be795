#pragma once

#include <QString>

// Plays sound files. Each file is loaded once, on its first play, and the
// same loaded sound is started again at every later play. Silent, never
// failing, where the machine has no audio output or the file is missing.
class Sound {
public:
  virtual ~Sound() = default;
  virtual void play(const QString &path) = 0;
  // Loads now what the first play would otherwise wait for.
  virtual void prepare() {}
};
