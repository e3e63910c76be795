#include "app/App.h"
#include "app/GuardedApplication.h"
#include "app/SingleInstance.h"
#include "app/StartupStamp.h"
#include "commandline/CommandLine.h"
#include "platform/QtDesktop.h"
#include "platform/TransientDialogs.h"
#include "update/UpdateAtStart.h"
#include "update/install/InstallLayout.h"

#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {
void print(FILE *to, const QString &text) {
  if (text.isEmpty())
    return;
  std::fputs(text.toLocal8Bit().constData(), to);
  std::fflush(to);
}

CommandLine readArguments(int argc, char *argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  return readCommandLine(arguments);
}
} // namespace

int main(int argc, char *argv[]) {
  // Before any window system is reached, so that --help and --version work
  // without a display.
  const CommandLine commandLine = readArguments(argc, argv);
  print(stdout, commandLine.out);
  print(stderr, commandLine.err);
  if (commandLine.exitNow)
    return *commandLine.exitNow;

  // The GStreamer media backend plays silently where no audio device exists;
  // other backends may not.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
    qputenv("QT_MEDIA_BACKEND", "gstreamer");

  GuardedApplication application(argc, argv);
  stampStartup("toolkit ready");
  GuardedApplication::setApplicationName(QStringLiteral("Skirmora"));
  GuardedApplication::setOrganizationName(QStringLiteral("Harrowend"));
  GuardedApplication::setDesktopFileName(QStringLiteral("org.harrowend.Skirmora"));
  // Closing the information window or a dialog must not end the run; only
  // the quit command and the main window do.
  GuardedApplication::setQuitOnLastWindowClosed(false);
  // Every dialog opens over the main window, wherever the compositor decides
  // the placement.
  TransientDialogs transientDialogs(&application);

  // One program per session: a second start hands its documents (and its
  // wish for full screen) to the running one, which comes forward, and ends.
  // The documents are named by absolute paths, for a program in another
  // working folder. A program the installer started replaces the one that
  // started it.
  QStringList documents;
  for (const QString &document : commandLine.documents)
    documents << QFileInfo(document).absoluteFilePath();
  SingleInstance instance;
  if (instance.start({documents, commandLine.fullScreen},
                     qEnvironmentVariableIsSet(InstallLayout::ConfirmVariable)) ==
      SingleInstance::Role::HandedOver)
    return 0;

  const QString executable = GuardedApplication::applicationFilePath();
  UpdateAtStart::repair(executable);

  QtDesktop desktop;
  App app(desktop.desktop(), Resources::folderFor(executable));
  app.openDocuments(documents);
  if (commandLine.fullScreen)
    app.askFullScreen();
  QObject::connect(&instance, &SingleInstance::fullScreenAsked, &app,
                   [&app] { app.askFullScreen(); });
  QObject::connect(&instance, &SingleInstance::documentsArrived, &app,
                   [&app](const QStringList &handed) { app.documentsHandedOver(handed); });
  QObject::connect(&app, &App::replacing, &instance, [&instance](bool replacing) {
    if (replacing)
      instance.pause();
    else
      instance.resume();
  });
  QObject::connect(&application, &GuardedApplication::exceptionEscaped, &app,
                   &App::Event_UnhandledException);
  QObject::connect(&application, &QGuiApplication::commitDataRequest,
                   [&app](QSessionManager &) { app.Event_CancelClose(); });

  QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
  return GuardedApplication::exec();
}
