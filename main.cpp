#include "app/App.h"
#include "app/GuardedApplication.h"
#include "platform/QtDesktop.h"

#include <QTimer>

int main(int argc, char *argv[]) {
  // The GStreamer media backend plays silently where no audio device exists;
  // other backends may not.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
    qputenv("QT_MEDIA_BACKEND", "gstreamer");

  GuardedApplication application(argc, argv);
  GuardedApplication::setApplicationName(QStringLiteral("Skirmora"));
  GuardedApplication::setOrganizationName(QStringLiteral("Harrowend"));
  GuardedApplication::setDesktopFileName(QStringLiteral("org.harrowend.Skirmora"));
  // Closing the information window or a dialog must not end the run; only
  // the quit command and the main window do.
  GuardedApplication::setQuitOnLastWindowClosed(false);

  QtDesktop desktop;
  App app(desktop.desktop(), Resources::folderFor(GuardedApplication::applicationFilePath()));
  application.setUnhandledExceptionHandler(
      [&app](const QString &what) { return app.Event_UnhandledException(what); });
  QObject::connect(&application, &QGuiApplication::commitDataRequest,
                   [&app](QSessionManager &) { app.Event_CancelClose(); });

  QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
  return GuardedApplication::exec();
}
