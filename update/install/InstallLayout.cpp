/*
 * Builds the paths of an update from a tree root: the program inside it, and the backup, journal
 * and confirmation files beside it, named by suffixes of the root's own path.
 */
#include "update/install/InstallLayout.h"

QString programPath(const QString &root) {
  return root + QLatin1Char('/') + QLatin1String(InstallLayout::ProgramPath);
}

QString backupPath(const QString &root) {
  return root + QLatin1String(InstallLayout::BackupSuffix);
}

QString journalPath(const QString &root) {
  return root + QLatin1String(InstallLayout::JournalSuffix);
}

QString confirmPath(const QString &root) {
  return root + QLatin1String(InstallLayout::ConfirmSuffix);
}
