#pragma once

// The update subsystem's texts, in the order the language pass applies them.
// The texts object holds those of the language in force; all are empty until
// the first pass.
enum class UpdateTxt {
  MsgUpdaterFailed, // the updater could not be loaded
  MenuCheckUpdate,  // caption of the menu item MenuCheckUpdate
  CBUpdAtStart,     // caption of the preferences dialog's check box
  MsgNotConnected,  // two lines: no network, so no check
  EventLogTitle,    // title of the event log window
  // The update window and what follows it; %1, %2: filled in by the caller.
  UpdateWindowTitle,
  UpdateAvailable,  // headline of the update window
  UpdateVersions,   // %1 the new version, %2 the running one
  ReleaseNotes,     // caption above the release notes
  ReleaseNotesLink, // the link to the release notes page
  NoReleaseNotes,   // the feed gave none
  InstallNow,
  RemindLater,
  SkipVersion,
  Downloading,     // title and text of the progress window
  DownloadSize,    // %1 received of %2 in all
  UpToDate,        // %1 the running version
  CheckFailed,     // %1 the reason
  DownloadFailed,  // %1 the reason
  ReasonNetwork,   // the server could not be reached
  ReasonRefused,   // the feed or the archive failed a check
  ReasonNoRelease, // the feed offers nothing for this system
  Installing,
  InstallFailed, // %1 what went wrong, in the installer's words
  SavedArchive,  // %1 the saved file, %2 the products page
  SaveFailed,    // %1 what went wrong
  // The menu's answer in a build without an update key: its updates come
  // from the package manager or the source checkout that installed it.
  UpdatedElsewhere,
  ReasonNoSpace,     // %1 the temporary folder the archive is written to
  ReasonWriteFailed, // %1 the folder and the system's words
  ReasonOutOfDate,   // the feed is past its expiry
  // Why the preferences' check box is greyed where this copy has no updater
  // of its own.
  CBUpdAtStartLeftOut,
  // The program's own updater lacks a part: a check cannot be made.
  ReasonIncomplete,
  Count
};
