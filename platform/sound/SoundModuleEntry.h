#pragma once

class Sound;

namespace SoundModuleEntry {
// The factory the sound module exports: a new player of sound files, owned
// by the caller.
constexpr auto Symbol = "skirmoraMakeSound";
using Factory = Sound *(*)();
} // namespace SoundModuleEntry
