#pragma once

#include "settings/SettingsFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The message a second start of the program sends to the one already
// running: its documents, as absolute paths. What arrives on the socket is
// outside input: the reader takes a bounded message of a fixed shape and
// nothing else.
//
// A message is the greeting, then each path in UTF-8 followed by a zero
// byte, then one more zero byte. The running program answers Received once
// it has taken the documents.
namespace DocumentHandoff {

inline constexpr char Greeting[] = "skirmora-documents 1\n";
inline constexpr char Received[] = "taken\n";
// No more than the recent-files list keeps: later documents would push the
// earlier ones out of it anyway.
inline constexpr int MaxDocuments = SettingsFile::MaxRecents;
inline constexpr qsizetype MaxPathBytes = SettingsFile::MaxPathBytes;
inline constexpr qsizetype MaxMessageBytes =
    qsizetype(sizeof(Greeting) - 1) + MaxDocuments * (MaxPathBytes + 1) + 1;

// Whether a path may travel: absolute, in valid UTF-8 of at most
// MaxPathBytes, no zero byte.
bool isAcceptable(const QString &path);

// The message for the documents: those that may travel, the last
// MaxDocuments of them (the ones the list would keep).
QByteArray encode(const QStringList &absolutePaths);

enum class Status {
  Incomplete, // may still become a message
  Complete,   // a whole message: `documents` holds its paths
  Refused,    // never a message: wrong greeting, too long, a bad path, bytes after the end
};

// Reads what has arrived so far.
Status decode(QByteArrayView received, QStringList &documents);

} // namespace DocumentHandoff
