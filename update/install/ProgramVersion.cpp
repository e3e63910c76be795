/*
 * Runs a staged program with the version option and judges its answer. The output is read bit by
 * bit, under a byte cap and one overall deadline, and stop ends the child as soon as either is
 * passed. After that, the exit status and then the first output line decide between success,
 * ProgramDidNotRun and WrongVersion.
 */
#include "update/install/ProgramVersion.h"

#include "update/install/InstallLayout.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {
// Kills and then waits for the child, so no process outlives a check that has given up on it.
void stop(QProcess &process) {
  process.kill();
  process.waitForFinished();
}
} // namespace

InstallResult checkProgramVersion(const QString &program, const QString &expectedLine,
                                  std::chrono::milliseconds timeout) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The child does not inherit the confirmation variable from this process's environment.
  environment.remove(QLatin1String(InstallLayout::ConfirmVariable));
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(QFileInfo(program).absolutePath());
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  const QDeadlineTimer deadline(timeout);
  process.start(program, {QLatin1String(InstallLayout::VersionOption)});
  if (!process.waitForStarted(static_cast<int>(timeout.count())))
    return {InstallError::ProgramDidNotRun, process.errorString()};
  // Read as it comes, never more than the cap: waiting for the end alone
  // would gather whatever the program writes, however much.
  QByteArray output;
  for (;;) {
    // Asks only for what can still fit, plus one byte. With a cap of 100 and 60 bytes read, at
    // most 41 more are requested, so a 101st byte proves an overflow.
    output += process.read(InstallLayout::MaxVersionOutput + 1 - output.size());
    if (output.size() > InstallLayout::MaxVersionOutput) {
      stop(process);
      return {InstallError::ProgramDidNotRun,
              QStringLiteral("more than %1 bytes of output").arg(InstallLayout::MaxVersionOutput)};
    }
    if (process.state() == QProcess::NotRunning && process.bytesAvailable() == 0)
      break;
    if (deadline.hasExpired()) {
      stop(process);
      return {InstallError::ProgramDidNotRun, QStringLiteral("no answer in time")};
    }
    // Waits at least 1 ms even when the deadline has just run out, so the wait is never zero. The
    // next pass then sees the expiry.
    process.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return {InstallError::ProgramDidNotRun, QStringLiteral("exit code %1").arg(process.exitCode())};
  // Without a newline, indexOf gives -1 and left takes the whole output. Trimming drops a trailing
  // carriage return or spaces before the comparison.
  const QString firstLine = QString::fromUtf8(output.left(output.indexOf('\n'))).trimmed();
  if (firstLine != expectedLine)
    return {InstallError::WrongVersion, firstLine};
  return {};
}
