#pragma once

#include "update/install/ArchiveUnpacker.h"
#include "update/install/InstallError.h"
#include "update/install/InstallLayout.h"

#include <QString>

#include <chrono>
#include <functional>

// The points an installation passes, in order; a caller may watch them.
enum class SwapStep {
  JournalWritten,
  Unpacked,
  VersionChecked,
  OldBackupRemoved,
  // The swap proper: the new tree at the root path, then the old one moved to
  // the backup path.
  FirstRename,
  SecondRename,
  NewProgramStarted,
  Confirmed,
  Committed,
  // Undoing: the old tree back at the root path, then the new one removed.
  PutBack,
  NewTreeRemoved,
};

using StepHook = std::function<void(SwapStep)>;

struct InstallOptions {
  UnpackLimits limits;
  std::chrono::milliseconds versionTimeout = InstallLayout::VersionTimeout;
  std::chrono::milliseconds confirmTimeout = InstallLayout::ConfirmTimeout;
  StepHook onStep;
};

// Replaces the relocatable tree at root with the verified archive: unpacks it
// into a sibling staging folder, checks that the staged program answers
// --version with expectedVersionLine, swaps the folders (the old one kept as
// "<root>.backup"), starts the new program and waits until it confirms that
// it is up. Without confirmation the old tree is put back. On success the
// caller quits at once; a failure names the step it happened in.
//
// Blocks for up to the two time-outs; may run on a worker thread.
InstallResult installRelocatable(const QString &archivePath, const QString &root,
                                 const QString &expectedVersionLine,
                                 const InstallOptions &options = {});

// Call first thing at program start. Completes an update whose new program had
// confirmed, or puts the old tree back after an update that was interrupted;
// removes the journal in both cases. UpdateInProgress when an installer is at
// work right now (the program was started by it): nothing is touched then.
InstallResult recoverInterruptedUpdate(const QString &root, const StepHook &onStep = {});

// Call once the main window is up. Tells a waiting installer that this program
// started, and removes the previous version's backup when no update is in
// progress.
InstallResult finishUpdate(const QString &root);
