#pragma once

#include <QString>

// What the start of the program has to do about an update it installed
// itself. A build without the updater (SKIRMORA_UPDATER off) never installs
// one: there is nothing to do then.
namespace UpdateAtStart {

// Before anything is read from the program's tree: an update cut short
// leaves the tree half swapped and is put right; what a download or an
// installation cut short left in the temporary folder goes, when nobody uses
// it any more.
void repair(const QString &executablePath);

// Once the main window is up: tells an installer that started this program
// and waits for word that it is up, and removes the version it replaced.
void confirmStarted(const QString &executablePath);

} // namespace UpdateAtStart
