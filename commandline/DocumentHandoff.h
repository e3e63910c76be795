#pragma once

#include "settings/SettingsFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The message a second start of the program sends to the one already
// running: its documents, as absolute paths, and whether it was asked to
// start in full screen. What arrives on the socket is outside input: the
// reader takes a bounded message of a fixed shape and nothing else.
//
// A message is the greeting, then FullScreen followed by a zero byte when
// the start asks for full screen, then each path in UTF-8 followed by a zero
// byte, then one more zero byte. The running program answers Received once
// it has taken the documents.
namespace DocumentHandoff {

inline constexpr char Greeting[] = "skirmora-documents 1\n";
// Never a path: a path is absolute.
inline constexpr char FullScreen[] = "fullscreen";
inline constexpr char Received[] = "taken\n";
// No more than the recent-files list keeps: later documents would push the
// earlier ones out of it anyway.
inline constexpr int MaxDocuments = SettingsFile::MaxRecents;
inline constexpr qsizetype MaxPathBytes = SettingsFile::MaxPathBytes;
inline constexpr qsizetype MaxMessageBytes = qsizetype(sizeof(Greeting) - 1) +
                                             qsizetype(sizeof(FullScreen)) +
                                             MaxDocuments * (MaxPathBytes + 1) + 1;

// What a start hands over.
struct Request {
  QStringList documents;
  bool fullScreen = false;
  friend bool operator==(const Request &, const Request &) = default;
};

// Whether a path may travel: absolute, in valid UTF-8 of at most
// MaxPathBytes, no zero byte.
bool isAcceptable(const QString &path);

// The message for the request: of its documents those that may travel, the
// last MaxDocuments of them (the ones the list would keep).
QByteArray encode(const Request &request);

enum class Status {
  Incomplete, // may still become a message
  Complete,   // a whole message: `request` holds what it asks
  Refused,    // never a message: wrong greeting, too long, a bad path, bytes after the end
};

// Reads what has arrived so far; `request` is empty unless it is Complete.
Status decode(QByteArrayView received, Request &request);

} // namespace DocumentHandoff
