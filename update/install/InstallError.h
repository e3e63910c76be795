#pragma once

#include <QString>

// Why an installation step did not happen. Each has a short English text for
// the log; the update window shows its own translated wording.
enum class InstallError {
  None,
  ArchiveUnreadable,
  AbsolutePath,
  ParentReference,
  LinkOutside,
  SpecialFile,
  DuplicateEntry,
  TooManyEntries,
  TooLarge,
  NotARelease,
  StagingFailed,
  ProgramDidNotRun,
  WrongVersion,
  UpdateInProgress,
  SwapFailed,
  NewProgramDidNotStart,
  ConfirmFailed,
  RecoveryFailed,
  CleanupFailed,
  DownloadFolderUnavailable,
  SaveFailed,
};

QString describe(InstallError error);

// The part of an installation, or of the start after one, that failed; the
// report of a failure begins with its short name.
enum class InstallStep {
  None,
  FindingRoot,
  Recovering,
  MakingStaging,
  WritingJournal,
  Unpacking,
  CheckingProgram,
  RemovingOldBackup,
  Swapping,
  StartingProgram,
  Completing,
  PuttingBack,
  Confirming,
  RemovingPrevious,
};

QString describe(InstallStep step);

// The error, the step it happened in, and what it is about: an archive
// entry, a path, or the system's own error text. The detail comes partly
// from outside input: show it as plain text.
struct InstallResult {
  InstallError error = InstallError::None;
  QString detail;
  InstallStep step = InstallStep::None;

  bool ok() const { return error == InstallError::None; }
};

// "<step>: <error>: <detail>", leaving out what is not known.
QString describe(const InstallResult &result);
