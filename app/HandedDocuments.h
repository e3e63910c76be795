#pragma once

#include "platform/FileRef.h"

#include <QList>
#include <QStringList>

// A document handed over from outside that cannot be opened, and the file
// error code that says why.
struct RefusedDocument {
  FileRef file;
  int code = FileError::None;
};

// Splits the documents handed over (the command line) into the paths that
// can be opened and those that cannot: missing, not a regular file, not a
// document of the program's type, or unreadable.
QStringList openableDocuments(const QStringList &paths, QList<RefusedDocument> &refused);
