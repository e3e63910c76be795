#pragma once

#include <functional>

class MainMenuBar;
class QObject;

// Connects the application-level menu items, by item name, to the commands
// that handle them. Each command returns true when it handled the command.
class MenuRoutes {
public:
  struct Commands {
    std::function<bool()> preferences{};
    std::function<bool()> about{};
    std::function<bool()> printerOptions{};
    std::function<bool()> help{};
    std::function<bool()> showHideTools{};
    std::function<bool()> checkUpdate{};
    std::function<bool()> open{};
    std::function<bool()> home{};
    std::function<bool()> quit{};
  };

  // The connections end with `context`.
  MenuRoutes(MainMenuBar &bar, Commands commands, QObject *context);
};
