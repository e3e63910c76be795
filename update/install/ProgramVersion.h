#pragma once

#include "update/install/InstallError.h"

#include <QString>

#include <chrono>

// Runs "<program> --version" and compares its first output line with the
// expected one ("Skirmora  Version a.b.c (Build n)"). A program that does
// not start, fails, or outlasts the time-out is ProgramDidNotRun; another
// answer is WrongVersion.
InstallResult checkProgramVersion(const QString &program, const QString &expectedLine,
                                  std::chrono::milliseconds timeout);
