#pragma once

#include "app/settings/Settings.h"

#include <QByteArray>

// The positional preferences file: 21 + N lines, one value a line, each after
// its key line. Versions 2 to 5 are read; this program writes version 5.
namespace SettingsFile {

inline constexpr char16_t FileName[] = u"MacPrefsSkirmora.txt";
inline constexpr int Version = 5;
// Far beyond any file this program writes; a bigger one is damaged without
// being read into memory.
inline constexpr qint64 MaxBytes = 4 * 1024 * 1024;

// Reads the file's bytes into the value, each field as soon as it is read:
// when the file turns out damaged, what came before stays in the value and
// the rest keeps what the value held. When the file says the language is
// automatic, the language becomes autoLangage. False for a damaged file
// (missing lines, a count that does not fit, more than MaxBytes).
bool read(const QByteArray &bytes, Settings &value, int autoLangage);

// The whole file for the value. A recent path holding a line break would
// shift every later line: it is left out, and the index then reads -1.
QByteArray write(const Settings &value, int version = Version);

} // namespace SettingsFile
