#pragma once

#include "settings/Settings.h"

#include <QByteArray>

// The positional preferences file: 21 + N lines, one value a line, each after
// its key line. Versions 2 to 5 are read; this program writes version 5.
namespace SettingsFile {

inline constexpr char16_t FileName[] = u"MacPrefsSkirmora.txt";
inline constexpr int Version = 5;
// Far beyond any file this program writes; a bigger one is damaged without
// being read into memory.
inline constexpr qint64 MaxBytes = 4 * 1024 * 1024;

// What the file keeps at most, so that whatever the program holds, the file
// it writes is one its own reader takes.
inline constexpr int MaxRecents = 100;
// The longest path the system opens (PATH_MAX less its terminating zero), in
// the UTF-8 bytes the file holds.
inline constexpr qsizetype MaxPathBytes = 4095;
// A game key is the text of one key press; a longer line is no key.
inline constexpr qsizetype MaxKeyLength = 32;
// Every line but the paths: the key lines, the numbers (a length of
// 1.8e308 written out in full is 316 characters) and two keys of
// MaxKeyLength UTF-16 units at three UTF-8 bytes each.
inline constexpr qint64 MaxFixedBytes = 1024;
inline constexpr qint64 MaxWrittenBytes = MaxRecents * (MaxPathBytes + 1) + MaxFixedBytes;
static_assert(MaxWrittenBytes * 4 <= MaxBytes, "the largest file written stays well under the cap");

// Reads the file's bytes into the value, each field as soon as it is read:
// when the file turns out damaged, what came before stays in the value and
// the rest keeps what the value held. When the file says the language is
// automatic, the language becomes autoLangage. An empty key line, or one
// longer than MaxKeyLength, leaves the key as it was. False for a damaged
// file (missing lines, a count that does not fit, more than MaxBytes).
bool read(const QByteArray &bytes, Settings &value, int autoLangage);

// The value as the file can keep it: a recent path holding a line break
// (it would shift every later line), one longer than MaxPathBytes and those
// after the first MaxRecents are left out, and the index then reads -1; a
// key longer than MaxKeyLength becomes its default.
Settings storable(const Settings &value);

// The whole file for storable(value): never more than MaxWrittenBytes.
QByteArray write(const Settings &value, int version = Version);

} // namespace SettingsFile
