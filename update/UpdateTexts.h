#pragma once

#include <QString>

// The update subsystem's texts, in the order the language pass applies them.
// The module holds those of the language in force; all are empty until the
// first pass.
enum class UpdateTxt {
  MsgUpdaterFailed, // the updater could not be loaded
  MenuCheckUpdate,  // caption of the menu item MenuCheckUpdate
  CBUpdAtStart,     // caption of the preferences dialog's check box
  MsgNotConnected,  // two lines: no network, so no check
  EventLogTitle,    // title of the event log window
  Count
};

// Puts the texts of `langage` (0 English, 1 French, 2 German) in place and
// returns true; any other code changes nothing and returns false. The
// captions are the caller's to write into their controls.
bool SetUpdateTexts(int langage);

const QString &UpdateText(UpdateTxt entry);
