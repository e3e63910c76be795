#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program's arguments ask for, read before any window system is
// reached so that --help and --version work without a display.
struct CommandLine {
  // Set when the program ends at once with this status (help, version, a
  // usage error), after printing `out` and `err`.
  std::optional<int> exitNow;
  QString out;
  QString err;
  // The documents to open, as given.
  QStringList documents;
  // The main window starts in full screen (--fullscreen); with the game
  // already running, that one goes full screen.
  bool fullScreen = false;
};

namespace CommandLineStatus {
inline constexpr int Usage = 2;
}

// The arguments as the program got them, the program's own name first.
CommandLine readCommandLine(const QStringList &arguments);
