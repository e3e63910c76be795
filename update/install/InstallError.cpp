/*
 * Maps each install error and install step to a short English text and joins them into one report
 * line. The error texts are whole sentences and the step texts lowercase phrases, so that a step
 * can lead the line that describe(InstallResult) builds.
 */
#include "update/install/InstallError.h"

QString describe(InstallError error) {
  switch (error) {
  case InstallError::None:
    return QStringLiteral("No error");
  case InstallError::ArchiveUnreadable:
    return QStringLiteral("The update archive cannot be read");
  case InstallError::AbsolutePath:
    return QStringLiteral("The update archive holds an absolute path");
  case InstallError::ParentReference:
    return QStringLiteral("The update archive holds a path that climbs out with \"..\"");
  case InstallError::LinkOutside:
    return QStringLiteral("The update archive holds a link that points outside the program");
  case InstallError::SpecialFile:
    return QStringLiteral("The update archive holds a special file or a hard link");
  case InstallError::DuplicateEntry:
    return QStringLiteral("The update archive holds the same path twice");
  case InstallError::TooManyEntries:
    return QStringLiteral("The update archive holds too many files");
  case InstallError::TooLarge:
    return QStringLiteral("The update archive unpacks to too much data");
  case InstallError::NotARelease:
    return QStringLiteral("The update archive is not a release of this program");
  case InstallError::StagingFailed:
    return QStringLiteral("The update could not be unpacked beside the program");
  case InstallError::ProgramDidNotRun:
    return QStringLiteral("The new program did not answer with its version");
  case InstallError::WrongVersion:
    return QStringLiteral("The new program reports another version than expected");
  case InstallError::UpdateInProgress:
    return QStringLiteral("Another update of this program is in progress");
  case InstallError::SwapFailed:
    return QStringLiteral("The new program could not be put in place of the old one");
  case InstallError::NewProgramDidNotStart:
    return QStringLiteral("The new program did not start; the old one was put back");
  case InstallError::ConfirmFailed:
    return QStringLiteral("The new program could not report that it started");
  case InstallError::RecoveryFailed:
    return QStringLiteral("An interrupted update could not be completed or undone");
  case InstallError::CleanupFailed:
    return QStringLiteral("The previous version could not be removed");
  case InstallError::DownloadFolderUnavailable:
    return QStringLiteral("The download folder cannot be used");
  case InstallError::SaveFailed:
    return QStringLiteral("The update could not be saved in the download folder");
  }
  // Reached only for a value outside the enum, such as one cast from an integer; each named error
  // returns inside the switch.
  return QStringLiteral("Unknown error");
}

// Step texts start in lowercase because in a report they always come before another text.
QString describe(InstallStep step) {
  switch (step) {
  case InstallStep::None:
    // The combined report leaves the step out by its own check on None, not by this empty text.
    return {};
  case InstallStep::FindingRoot:
    return QStringLiteral("finding the program's folder");
  case InstallStep::Recovering:
    return QStringLiteral("recovering an interrupted update");
  case InstallStep::MakingStaging:
    return QStringLiteral("making the staging folder");
  case InstallStep::WritingJournal:
    return QStringLiteral("writing the journal");
  case InstallStep::Unpacking:
    return QStringLiteral("unpacking the archive");
  case InstallStep::CheckingProgram:
    return QStringLiteral("checking the new program");
  case InstallStep::RemovingOldBackup:
    return QStringLiteral("removing an earlier backup");
  case InstallStep::Swapping:
    return QStringLiteral("swapping the trees");
  case InstallStep::StartingProgram:
    return QStringLiteral("starting the new program");
  case InstallStep::Completing:
    return QStringLiteral("completing the update");
  case InstallStep::PuttingBack:
    return QStringLiteral("putting the old version back");
  case InstallStep::Confirming:
    return QStringLiteral("confirming the start");
  case InstallStep::RemovingPrevious:
    return QStringLiteral("removing the previous version");
  }
  // The same fallback as for errors, in the lowercase form of the step texts.
  return QStringLiteral("unknown step");
}

QString describe(const InstallResult &result) {
  QString text = describe(result.error);
  // The detail goes after the error text, so a failing path or system message follows the sentence
  // that names the error.
  if (!result.detail.isEmpty())
    text += QStringLiteral(": ") + result.detail;
  // The step is added last as a prefix, so it ends up first: an Unpacking failure of TooLarge with
  // detail "x" reads "unpacking the archive: The update archive unpacks to too much data: x".
  if (result.step != InstallStep::None)
    text = describe(result.step) + QStringLiteral(": ") + text;
  return text;
}
