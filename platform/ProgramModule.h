#pragma once

#include "platform/ModuleEntries.h"

#include <QLibrary>
#include <QString>

#include <memory>

// One of the program's modules, loaded at the first use of what it holds so
// that a start pays nothing for libraries it may never need. It is loaded
// once and stays loaded to the end of the run: code of it may still run on
// threads of the libraries it brought.
class ProgramModule {
public:
  explicit ProgramModule(const QString &path);
  ProgramModule(const ProgramModule &) = delete;
  ProgramModule &operator=(const ProgramModule &) = delete;

  // The module's path for a file name of ModulePaths, beside the running
  // executable.
  static QString besideProgram(const char *fileName);

  // The function the module exports under `symbol`; null, with the reason
  // logged, when the module or the function cannot be found.
  template <typename Function> Function entry(const char *symbol) {
    return reinterpret_cast<Function>(resolve(symbol));
  }

  // A new object made by the module's factory `symbol` (ModuleEntries);
  // null, with the reason logged, when the module or the factory cannot be
  // found.
  template <typename Interface> std::unique_ptr<Interface> make(const char *symbol) {
    const auto factory = entry<ModuleEntries::Factory<Interface>>(symbol);
    return std::unique_ptr<Interface>(factory ? factory() : nullptr);
  }

  QString path() const { return library_.fileName(); }

private:
  QFunctionPointer resolve(const char *symbol);

  QLibrary library_;
};
