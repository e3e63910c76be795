#include "update/install/Installer.h"

#include "update/install/FolderOps.h"
#include "update/install/ProgramVersion.h"
#include "update/install/UpdateJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>

namespace {

void reach(const StepHook &hook, SwapStep step) {
  if (hook)
    hook(step);
}

// A failure, named after the step it happened in.
InstallResult during(InstallStep step, InstallResult result) {
  if (!result.ok())
    result.step = step;
  return result;
}

QString cleanRoot(const QString &root) {
  return QDir::cleanPath(QFileInfo(root).absoluteFilePath());
}

QString siblingPath(const QString &root, const QString &name) {
  return QFileInfo(root).absolutePath() + QLatin1Char('/') + name;
}

QString stagingPath(const QString &root, const UpdateJournal &journal) {
  return siblingPath(root, journal.stagingName);
}

// Where each tree of the journal is now: the root, the staging or the backup
// path, or nowhere.
struct Places {
  QString oldTree;
  QString newTree;
};

Places locate(const QString &root, const UpdateJournal &journal) {
  Places places;
  for (const QString &path : {root, stagingPath(root, journal), backupPath(root)}) {
    const std::optional<FolderId> id = folderIdOf(path);
    if (id && *id == journal.oldTree)
      places.oldTree = path;
    else if (id && *id == journal.newTree)
      places.newTree = path;
  }
  return places;
}

bool removeConfirmation(const QString &root) {
  return QFile::remove(confirmPath(root)) || !pathExists(confirmPath(root));
}

// Brings the old tree back to the root path, removes the new one and the
// journal. Safe to repeat after an interruption at any point: each step is
// decided from where the trees are now.
InstallResult undo(const QString &root, const UpdateJournal &journal, const StepHook &onStep) {
  Places places = locate(root, journal);
  if (!places.oldTree.isEmpty() && places.oldTree != root) {
    int error =
        pathExists(root) ? exchangePaths(root, places.oldTree) : renamePath(places.oldTree, root);
    if (error == EINVAL) {
      // No exchange on this filesystem: move the root's tree to the free one
      // of the two sibling paths, then the old tree in; the root is empty in
      // between.
      const QString aside =
          places.oldTree == backupPath(root) ? stagingPath(root, journal) : backupPath(root);
      error = renamePath(root, aside);
      if (error == 0)
        error = renamePath(places.oldTree, root);
    }
    if (error != 0)
      return {InstallError::RecoveryFailed, qt_error_string(error)};
    syncFolder(QFileInfo(root).absolutePath());
    reach(onStep, SwapStep::PutBack);
    places = locate(root, journal);
  }
  if (!places.newTree.isEmpty() && places.newTree != root) {
    if (!removeTree(places.newTree))
      return {InstallError::RecoveryFailed, places.newTree};
    reach(onStep, SwapStep::NewTreeRemoved);
  }
  removeConfirmation(root);
  if (!removeJournal(root))
    return {InstallError::RecoveryFailed, journalPath(root)};
  // With its old tree gone, the new tree stays where it is: it answered
  // --version before it was swapped in.
  if (places.oldTree.isEmpty() && places.newTree == root)
    return {InstallError::RecoveryFailed, QStringLiteral("previous version missing")};
  return {};
}

InstallResult commit(const QString &root, const StepHook &onStep) {
  if (!removeJournal(root))
    return {InstallError::RecoveryFailed, journalPath(root)};
  reach(onStep, SwapStep::Committed);
  removeConfirmation(root);
  return {};
}

// The swap proper. The root path names a complete tree at every moment: first
// the old one, then, in one step, the new one.
InstallResult putInPlace(const QString &root, const QString &staging, const StepHook &onStep) {
  const QString backup = backupPath(root);
  int error = exchangePaths(root, staging);
  if (error == 0) {
    reach(onStep, SwapStep::FirstRename);
    error = renamePath(staging, backup);
  } else if (error == EINVAL) {
    // The filesystem cannot exchange: two renames instead. Between them the
    // root path is empty: a crash there leaves no program to start, and so
    // nothing that would run the recovery, until the backup is renamed back
    // by hand.
    error = renamePath(root, backup);
    if (error == 0) {
      reach(onStep, SwapStep::FirstRename);
      error = renamePath(staging, root);
    }
  }
  if (error != 0)
    return {InstallError::SwapFailed, qt_error_string(error)};
  syncFolder(QFileInfo(root).absolutePath());
  reach(onStep, SwapStep::SecondRename);
  return {};
}

// Starts the new program and waits for the file it writes once it is up.
InstallResult startAndConfirm(const QString &root, std::chrono::milliseconds timeout,
                              const StepHook &onStep) {
  removeConfirmation(root);
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QLatin1String(InstallLayout::ConfirmVariable), confirmPath(root));
  process.setProcessEnvironment(environment);
  process.setProgram(programPath(root));
  qint64 pid = 0;
  if (!process.startDetached(&pid))
    return {InstallError::NewProgramDidNotStart, process.errorString()};
  reach(onStep, SwapStep::NewProgramStarted);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!pathExists(confirmPath(root))) {
    if (std::chrono::steady_clock::now() >= deadline) {
      // A program that starts after the old tree is back must not run on.
      ::kill(static_cast<pid_t>(pid), SIGTERM);
      return {InstallError::NewProgramDidNotStart, QStringLiteral("no confirmation in time")};
    }
    std::this_thread::sleep_for(InstallLayout::ConfirmPoll);
  }
  reach(onStep, SwapStep::Confirmed);
  return {};
}

// Undoes after a failure, reporting the failure rather than the undoing.
InstallResult abandon(const QString &root, const UpdateJournal &journal, const InstallResult &why,
                      const StepHook &onStep) {
  const InstallResult undone = undo(root, journal, onStep);
  return undone.ok() ? why : during(InstallStep::PuttingBack, undone);
}

} // namespace

InstallResult installRelocatable(const QString &archivePath, const QString &givenRoot,
                                 const QString &expectedVersionLine,
                                 const InstallOptions &options) {
  const QString root = cleanRoot(givenRoot);
  const std::optional<FolderId> oldTree = folderIdOf(root);
  if (!oldTree)
    return {InstallError::SwapFailed, root, InstallStep::FindingRoot};
  if (const InstallResult recovered = recoverInterruptedUpdate(root, options.onStep);
      !recovered.ok())
    return recovered;

  QByteArray staging = QFile::encodeName(root + QLatin1String(InstallLayout::StagingSuffix) +
                                         QLatin1String(InstallLayout::RandomTemplate));
  if (::mkdtemp(staging.data()) == nullptr)
    return {InstallError::StagingFailed, qt_error_string(errno), InstallStep::MakingStaging};
  const QString stagingFolder = QFile::decodeName(staging);
  const std::optional<FolderId> newTree = folderIdOf(stagingFolder);
  if (!newTree) {
    removeTree(stagingFolder);
    return {InstallError::StagingFailed, stagingFolder, InstallStep::MakingStaging};
  }
  ::chmod(staging.constData(), 0755);
  const UpdateJournal journal{QFileInfo(stagingFolder).fileName(), *oldTree, *newTree};
  JournalLock lock;
  if (const InstallResult written = createJournal(root, journal, lock); !written.ok()) {
    removeTree(stagingFolder);
    return during(InstallStep::WritingJournal, written);
  }
  reach(options.onStep, SwapStep::JournalWritten);

  if (const InstallResult unpacked = unpackArchive(archivePath, stagingFolder, options.limits);
      !unpacked.ok())
    return abandon(root, journal, during(InstallStep::Unpacking, unpacked), options.onStep);
  reach(options.onStep, SwapStep::Unpacked);
  if (const InstallResult answered = checkProgramVersion(
          programPath(stagingFolder), expectedVersionLine, options.versionTimeout);
      !answered.ok())
    return abandon(root, journal, during(InstallStep::CheckingProgram, answered), options.onStep);
  reach(options.onStep, SwapStep::VersionChecked);

  if (!removeTree(backupPath(root)))
    return abandon(root, journal,
                   {InstallError::CleanupFailed, backupPath(root), InstallStep::RemovingOldBackup},
                   options.onStep);
  reach(options.onStep, SwapStep::OldBackupRemoved);
  syncFilesystemOf(stagingFolder);

  if (const InstallResult swapped = putInPlace(root, stagingFolder, options.onStep); !swapped.ok())
    return abandon(root, journal, during(InstallStep::Swapping, swapped), options.onStep);
  if (const InstallResult started = startAndConfirm(root, options.confirmTimeout, options.onStep);
      !started.ok())
    return abandon(root, journal, during(InstallStep::StartingProgram, started), options.onStep);
  return during(InstallStep::Completing, commit(root, options.onStep));
}

namespace {

InstallResult recover(const QString &root, const StepHook &onStep) {
  UpdateJournal journal;
  JournalLock lock;
  switch (openJournal(root, journal, lock)) {
  case JournalState::Absent:
    removeConfirmation(root);
    return {};
  case JournalState::Busy:
    return {InstallError::UpdateInProgress, journalPath(root)};
  case JournalState::Unreadable:
    // Without the journal's identities nothing can be moved safely; the tree
    // at the root is the one this program runs from.
    removeJournal(root);
    return {InstallError::RecoveryFailed, journalPath(root)};
  case JournalState::Present:
    break;
  }
  // The new program had confirmed when only the commit was missing.
  if (pathExists(confirmPath(root)) && locate(root, journal).newTree == root)
    return commit(root, onStep);
  return undo(root, journal, onStep);
}

} // namespace

InstallResult recoverInterruptedUpdate(const QString &givenRoot, const StepHook &onStep) {
  return during(InstallStep::Recovering, recover(cleanRoot(givenRoot), onStep));
}

InstallResult finishUpdate(const QString &givenRoot) {
  const QString root = cleanRoot(givenRoot);
  const QByteArray variable(InstallLayout::ConfirmVariable);
  if (qEnvironmentVariable(variable.constData()) == confirmPath(root)) {
    qunsetenv(variable.constData());
    QFile confirmation(confirmPath(root));
    if (!confirmation.open(QIODevice::WriteOnly))
      return {InstallError::ConfirmFailed, confirmation.errorString(), InstallStep::Confirming};
  }
  // While a journal exists the installer (or the next start's recovery) still
  // decides which tree stays.
  if (pathExists(journalPath(root)))
    return {};
  if (!removeTree(backupPath(root)))
    return {InstallError::CleanupFailed, backupPath(root), InstallStep::RemovingPrevious};
  return {};
}
