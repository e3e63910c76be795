#pragma once

#include "support/TextFiles.h"

#include <QProcess>
#include <QTemporaryDir>

// What one of the project's scripts made of a file.
struct ScriptRun {
  int status = -1; // -1: it did not end by itself in time
  QString out;
};

// Runs scripts/<script> on a file named `fileName` that holds `content`.
inline ScriptRun runScriptOn(const char *script, const QString &fileName,
                             const QByteArray &content) {
  QTemporaryDir folder;
  const QString file = folder.filePath(fileName);
  writeBytes(file, content);
  QProcess p;
  p.start(QStringLiteral(SKIRMORA_SOURCE_SCRIPTS "/") + QLatin1String(script), {file});
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput())};
}
