#pragma once

#include <QString>

// How the running program may be updated.
enum class InstallKind {
  // A folder of its own, unpacked from a release archive, that the user can
  // write: it is replaced as a whole.
  Relocatable,
  // A package, a prefix shared with other programs, or a folder the user
  // cannot write: the archive is handed to the user instead.
  System,
};

// The tree root of an executable at <root>/bin/skirmora, symbolic links
// resolved; empty when the executable does not sit in such a layout.
QString treeRootOf(const QString &executablePath);

// Decides from where the executable lives; pass
// QCoreApplication::applicationFilePath().
InstallKind classify(const QString &executablePath);

// The tree root when the executable's install is Relocatable, else empty:
// the kind and the root from one look at the folders.
QString relocatableRoot(const QString &executablePath);
