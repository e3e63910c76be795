#include "update/UpdateAtStart.h"

#if SKIRMORA_UPDATER
#include "update/install/InstallKind.h"
#include "update/install/Installer.h"
#include "update/install/StagingFolder.h"

#include <QDir>
#endif

namespace UpdateAtStart {

#if SKIRMORA_UPDATER
void repair(const QString &executablePath) {
  if (const QString root = relocatableRoot(executablePath); !root.isEmpty())
    recoverInterruptedUpdate(root);
  // A download or installation cut short leaves its archive in the
  // temporary folder: only what this program made and nobody uses goes.
  removeAbandonedStagingFolders(temporaryFolder());
}

void confirmStarted(const QString &executablePath) {
  if (const QString root = relocatableRoot(executablePath); !root.isEmpty())
    finishUpdate(root);
}
#else
void repair(const QString &) {}
void confirmStarted(const QString &) {}
#endif

} // namespace UpdateAtStart
