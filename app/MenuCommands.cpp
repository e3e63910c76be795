#include "app/App.h"

#include "platform/ModalShow.h"
#include "windows/AboutDlg.h"
#include "windows/MainMenuBar.h"

#include <QAction>
#include <QLoggingCategory>
#include <QUrl>

#include <utility>

// "skirmora.menu": one line per menu command that reaches the application,
// for checking shortcuts on a real desktop.
Q_LOGGING_CATEGORY(lcMenu, "skirmora.menu", QtWarningMsg)

namespace {

using Handler = bool (App::*)();

struct Route {
  const char *item;
  Handler handler;
};

constexpr Route Routes[] = {
    {"AidePreferences", &App::_AidePreferences_Action},
    {"AideApropos", &App::_AideApropos_Action},
    {"FilePrtOptions", &App::_FilePrtOptions_Action},
    {"AideHelp", &App::_AideHelp_Action},
    {"MenuShowHideTools", &App::_MenuShowHideTools_Action},
    {"MenuCheckUpdate", &App::_MenuCheckUpdate_Action},
    {"MenuOpen", &App::_MenuOpen_Action},
    {"MenuHome", &App::_MenuHome_Action},
    // The quit item is the standard quit command: it asks to close the
    // application, as a system shutdown does.
    {"FileQuit", &App::Event_CancelClose},
};

} // namespace

void App::bindMenuHandlers() {
  MainMenuBar &bar = menuBar();
  for (const Route &route : Routes) {
    QAction *item = bar.item(QString::fromLatin1(route.item));
    if (!item)
      continue;
    const Handler handler = route.handler;
    const char *name = route.item;
    connect(item, &QAction::triggered, this, [this, handler, name] {
      const bool handled = (this->*handler)();
      qCDebug(lcMenu) << "command" << name << "handled" << handled;
    });
  }
}

bool App::_AidePreferences_Action() {
  DoPrefs();
  return false;
}

bool App::_AideApropos_Action() {
  desktop_.modal.showModal(aboutDlg());
  return true;
}

bool App::_FilePrtOptions_Action() {
  PrinterSetUp();
  return false;
}

bool App::_AideHelp_Action() {
  DoHelp();
  return true;
}

bool App::_MenuShowHideTools_Action() {
  return false;
}

bool App::_MenuCheckUpdate_Action() {
  // The address the About box shows is looked for again, updater or not: a
  // connection that came up since the start-up shows there from now on.
  GetNetworkInterface();
  CheckUpdateFromMenu();
  return true;
}

bool App::_MenuOpen_Action() {
  recents_.MenuOpen();
  return true;
}

bool App::_MenuHome_Action() {
  openAddress(QUrl(texts_[Txt::UrlProducts]));
  return true;
}
