#include "app/MenuRoutes.h"

#include "windows/MainMenuBar.h"

#include <QAction>
#include <QLoggingCategory>

// "skirmora.menu": one line per menu command that reaches the application,
// for checking shortcuts on a real desktop.
Q_LOGGING_CATEGORY(lcMenu, "skirmora.menu", QtWarningMsg)

namespace {

struct Route {
  const char *item;
  std::function<bool()> MenuRoutes::Commands::*command;
};

constexpr Route Routes[] = {
    {"AidePreferences", &MenuRoutes::Commands::preferences},
    {"AideApropos", &MenuRoutes::Commands::about},
    {"FilePrtOptions", &MenuRoutes::Commands::printerOptions},
    {"AideHelp", &MenuRoutes::Commands::help},
    {"MenuShowHideTools", &MenuRoutes::Commands::showHideTools},
    {"MenuCheckUpdate", &MenuRoutes::Commands::checkUpdate},
    {"MenuOpen", &MenuRoutes::Commands::open},
    {"MenuHome", &MenuRoutes::Commands::home},
    // The quit item is the standard quit command: it asks to close the
    // application, as a system shutdown does.
    {"FileQuit", &MenuRoutes::Commands::quit},
};

} // namespace

MenuRoutes::MenuRoutes(MainMenuBar &bar, Commands commands, QObject *context) {
  for (const Route &route : Routes) {
    QAction *item = bar.item(QString::fromLatin1(route.item));
    if (!item)
      continue;
    const char *name = route.item;
    QObject::connect(item, &QAction::triggered, context, [command = commands.*route.command, name] {
      const bool handled = command();
      qCDebug(lcMenu) << "command" << name << "handled" << handled;
    });
  }
}
