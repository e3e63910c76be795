#pragma once

#include <QString>

#include <array>
#include <chrono>
#include <cstdint>

// Where things live in an unpacked release tree and beside it. The tree root
// is the folder that holds bin/ and share/; every helper path of an update is
// a sibling of the root, so that renames stay on one filesystem.
namespace InstallLayout {

// Inside the tree.
constexpr auto ProgramPath = "bin/skirmora";
constexpr auto ProgramName = "skirmora";
constexpr auto ProgramFolder = "bin";
// What a release archive holds at its top.
constexpr std::array<const char *, 3> TreeFolders = {"bin", "lib", "share"};
// Only a release archive carries this file: its presence marks a tree that
// belongs to this program alone and may be replaced as a whole.
constexpr auto RelocatableMarker = "share/skirmora/relocatable";

// Beside the tree, as suffixes of the root's own path.
constexpr auto StagingSuffix = ".new-";
constexpr auto BackupSuffix = ".backup";
constexpr auto JournalSuffix = ".update";
constexpr auto JournalTempSuffix = ".update.tmp-";
constexpr auto ConfirmSuffix = ".update-confirmed";
// What mkdtemp and mkstemp replace with as many letters and digits.
constexpr char RandomTemplate[] = "XXXXXX";
constexpr qsizetype RandomPartLength = sizeof(RandomTemplate) - 1;

// The installer starts the new program with this variable set to the path of
// the confirmation file; the program writes that file once it is up.
constexpr auto ConfirmVariable = "SKIRMORA_UPDATE_CONFIRM";
constexpr auto VersionOption = "--version";

constexpr std::chrono::milliseconds VersionTimeout{10'000};
constexpr std::chrono::milliseconds ConfirmTimeout{30'000};
constexpr std::chrono::milliseconds ConfirmPoll{100};

// A release of the game is a few megabytes; these leave ample room and stop a
// hostile archive from filling the disk.
constexpr std::int64_t MaxUnpackedBytes = 1024LL * 1024 * 1024;
constexpr int MaxEntries = 20'000;
constexpr std::int64_t MaxVersionOutput = 4096;
constexpr std::int64_t MaxJournalBytes = 4096;

} // namespace InstallLayout

// The sibling paths of a tree root; root is an absolute, clean path.
QString programPath(const QString &root);
QString backupPath(const QString &root);
QString journalPath(const QString &root);
QString confirmPath(const QString &root);
