#include "platform/ProgramModule.h"

#include "platform/ModulePaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcModule, "skirmora.module", QtWarningMsg)

ProgramModule::ProgramModule(const QString &path) : library_(path) {}

QString ProgramModule::besideProgram(const char *fileName) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
         QLatin1String(ModulePaths::FolderFromProgram) + QLatin1Char('/') + QLatin1String(fileName);
}

QFunctionPointer ProgramModule::resolve(const char *symbol) {
  // Only a regular file is loaded: whatever else sits in its place is
  // reported, not handed to the loader.
  const QString path = library_.fileName();
  if (!QFileInfo(path).isFile()) {
    qCWarning(lcModule, "No module at %s.", qPrintable(path));
    return nullptr;
  }
  const QFunctionPointer found = library_.resolve(symbol);
  if (!found)
    qCWarning(lcModule, "The module %s cannot be loaded: %s.", qPrintable(path),
              qPrintable(library_.errorString()));
  return found;
}
