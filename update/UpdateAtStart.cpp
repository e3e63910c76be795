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
  // Only what this program made and nobody uses goes.
  removeAbandonedStagingFolders(QDir::tempPath());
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
