#include "app/App.h"
#include "app/GuardedApplication.h"
#include "app/StartupStamp.h"
#include "platform/BuildVersion.h"
#include "platform/QtDesktop.h"
#include "platform/TransientDialogs.h"
#include "update/install/InstallKind.h"
#include "update/install/Installer.h"

#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {
namespace ExitCode {
constexpr int Usage = 2;
}

// Options the toolkit reads from the same command line (the session manager
// restarts the program with -session, for one; the X11 plugin takes -title,
// -name and others): accepted here, left to it.
constexpr const char *ToolkitOptionsWithValue[] = {"platform",      "platformpluginpath",
                                                   "platformtheme", "plugin",
                                                   "qmljsdebugger", "qwindowgeometry",
                                                   "qwindowicon",   "qwindowtitle",
                                                   "session",       "display",
                                                   "geometry",      "style",
                                                   "stylesheet",    "name",
                                                   "title",         "visual"};
constexpr const char *ToolkitFlags[] = {"reverse", "widgetcount", "testability",
                                        "nograb",  "dograb",      "sync"};

void print(FILE *to, const QString &text) {
  std::fputs(text.toLocal8Bit().constData(), to);
  std::fflush(to);
}

struct CommandLine {
  std::optional<int> exitNow;
  QStringList documents;
};

// Read before any window system is reached, so that --help and --version work
// without a display.
CommandLine readCommandLine(int argc, char *argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Rocket against bomber, a small arcade game."));
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Displays the version and exits."));
  parser.addOption(help);
  parser.addOption(version);
  for (const char *name : ToolkitOptionsWithValue) {
    QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char *name : ToolkitFlags) {
    QCommandLineOption option{QLatin1String(name)};
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  parser.addPositionalArgument(QStringLiteral("documents"), QStringLiteral("Documents to open."),
                               QStringLiteral("[documents...]"));

  const QString program = QStringLiteral("skirmora");
  if (!parser.parse(arguments)) {
    print(stderr, QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                      .arg(program, parser.errorText()));
    return {ExitCode::Usage, {}};
  }
  if (parser.isSet(help)) {
    print(stdout, parser.helpText().replace(QStringLiteral("<executable_name>"), program));
    return {0, {}};
  }
  if (parser.isSet(version)) {
    print(stdout, BuildVersion::title(BuildVersion::Major, BuildVersion::Minor, BuildVersion::Patch,
                                      BuildVersion::Build) +
                      QLatin1Char('\n'));
    return {0, {}};
  }
  return {std::nullopt, parser.positionalArguments()};
}
} // namespace

int main(int argc, char *argv[]) {
  const CommandLine commandLine = readCommandLine(argc, argv);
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

  // An update cut short leaves the tree half swapped: put it right before
  // anything is read from it.
  const QString executable = GuardedApplication::applicationFilePath();
  if (const QString root = relocatableRoot(executable); !root.isEmpty())
    recoverInterruptedUpdate(root);

  QtDesktop desktop;
  App app(desktop.desktop(), Resources::folderFor(executable));
  app.openDocuments(commandLine.documents);
  application.setUnhandledExceptionHandler(
      [&app](const QString &what) { return app.Event_UnhandledException(what); });
  QObject::connect(&application, &QGuiApplication::commitDataRequest,
                   [&app](QSessionManager &) { app.Event_CancelClose(); });

  QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
  return GuardedApplication::exec();
}
