/*
 * Parses the program's arguments with QCommandLineParser into a CommandLine. The result holds
 * either an exit status with text for standard output or standard error, or the documents and the
 * full-screen flag for a normal start. The toolkit's own options are registered but hidden, so the
 * parser accepts them instead of failing on them; their values are not read here. Help is checked
 * first, then version.
 */
#include "commandline/CommandLine.h"

#include "platform/BuildVersion.h"

#include <QCommandLineParser>

namespace {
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
} // namespace

CommandLine readCommandLine(const QStringList &arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Rocket against bomber, a small arcade game."));
  // With this mode, "-fullscreen" is the same as "--fullscreen", and "-session" is read as one
  // option rather than as the letters s, e, s and so on.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Displays the version and exits."));
  const QCommandLineOption fullScreen(
      QStringLiteral("fullscreen"),
      QStringLiteral("Starts in full screen (F11 or Escape leaves it). With the game already "
                     "running, that one goes full screen."));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(fullScreen);
  // Each of these takes a value, so in "-display :1" the ":1" is consumed and does not end up
  // among the documents.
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
  CommandLine result;
  // Parsing fails on an unknown option or a missing value. The result then carries the Usage
  // status and the parser's message, followed by the --help hint, for standard error.
  if (!parser.parse(arguments)) {
    result.exitNow = CommandLineStatus::Usage;
    result.err = QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                     .arg(program, parser.errorText());
    return result;
  }
  // With both --help and --version given, only the help text is produced.
  if (parser.isSet(help)) {
    result.exitNow = 0;
    // Any "<executable_name>" in the help text becomes the fixed program name.
    result.out = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
    return result;
  }
  if (parser.isSet(version)) {
    result.exitNow = 0;
    // The version line ends in a line break, as the error text does.
    result.out = BuildVersion::title(BuildVersion::Major, BuildVersion::Minor, BuildVersion::Patch,
                                     BuildVersion::Build) +
                 QLatin1Char('\n');
    return result;
  }
  // Documents and the full-screen flag are filled only when no exit was chosen above.
  result.documents = parser.positionalArguments();
  result.fullScreen = parser.isSet(fullScreen);
  return result;
}
