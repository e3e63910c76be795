#include "update/install/ProgramVersion.h"

#include "update/install/InstallLayout.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

InstallResult checkProgramVersion(const QString &program, const QString &expectedLine,
                                  std::chrono::milliseconds timeout) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QLatin1String(InstallLayout::ConfirmVariable));
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(QFileInfo(program).absolutePath());
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, {QLatin1String(InstallLayout::VersionOption)});
  if (!process.waitForStarted(static_cast<int>(timeout.count())))
    return {InstallError::ProgramDidNotRun, process.errorString()};
  if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
    process.kill();
    process.waitForFinished();
    return {InstallError::ProgramDidNotRun, QStringLiteral("no answer in time")};
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return {InstallError::ProgramDidNotRun, QStringLiteral("exit code %1").arg(process.exitCode())};
  const QByteArray output = process.read(InstallLayout::MaxVersionOutput);
  const QString firstLine = QString::fromUtf8(output.left(output.indexOf('\n'))).trimmed();
  if (firstLine != expectedLine)
    return {InstallError::WrongVersion, firstLine};
  return {};
}
