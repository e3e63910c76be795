#pragma once

#include <QString>

// A lock file is opened, and when it exists read to judge whether its holder
// is gone; on a FIFO, a device or a socket that open or read waits for ever.
// Only a path where nothing is yet, or a regular file, may be used for one.
namespace LockFilePath {
// Empty when `path` may be used as a lock file; else what stands there, for
// the log. Looks at the path itself (lstat), never opens it.
QString refusal(const QString &path);
} // namespace LockFilePath
