#include "app/App.h"

#include "game/MW.h"
#include "platform/BuildVersion.h"
#include "platform/ModalShow.h"
#include "platform/MsgBox.h"
#include "platform/SystemInfo.h"
#include "platform/SystemLanguage.h"
#include "platform/UrlOpener.h"
#include "resources/ResourceFiles.h"
#include "settings/SettingsFile.h"
#include "settings/SystemLanguageMap.h"
#include "texts/TextTable.h"
#include "update/BuiltEngineConfig.h"
#include "update/SkippedVersion.h"
#include "windows/AboutDlg.h"
#include "windows/MainMenuBar.h"
#include "windows/PictureBackdrop.h"
#include "windows/Winfos.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {
template <typename Form> QString versionText(const Desktop &desktop, Form form) {
  const AppVersion v = desktop.system.version();
  return form(v.major, v.minor, v.patch, v.build);
}
} // namespace

App::App(Desktop &desktop, const QString &resourcesFolder, Options options, QObject *parent)
    : QObject(parent), desktop_(desktop), resources_(resourcesFolder, desktop.msgBox),
      longVersion_(versionText(desktop, BuildVersion::number)),
      versionString_(versionText(desktop, BuildVersion::text)),
      titleString_(versionText(desktop, BuildVersion::title)),
      preferencesFile_(preferences_, desktop_.msgBox, fileErrors_, texts_, desktop_.language,
                       options.preferencesFile, preferencesHooks()),
      recents_(desktop_.msgBox, desktop_.fileDialog, texts_, SettingsFile::MaxRecents,
               recentsHooks()),
      updater_(
          {.executablePath = desktop.system.executablePath(),
           .runningVersion = longVersion_,
           .engine = options.engineConfig.value_or(BuiltEngineConfig(desktop.system.version()))},
          texts_, preferences_, desktop_.msgBox, desktop_.network, updateWindows_, updaterHooks()),
      windows_(desktop_, resources_, preferences_, texts_, network_, longVersion_,
               {
                   .close = [this] { return DoClose(); },
                   .openAddress = [this](const QUrl &address) { openAddress(address); },
               }),
      startUp_({desktop_, resources_, preferences_, texts_, preferencesFile_, recents_, fileErrors_,
                network_, printer_, updater_, windows_},
               titleString_, {.quitting = [this] { return quitting_; }}),
      menuRoutes_(windows_.menuBar(), menuCommands(), this) {
  // The pictures the main window and the splash are made with are decoded
  // meanwhile, each on a thread of its own, in the order they are needed.
  for (const QString &picture : {ResourceFile::Rocket, ResourceFile::Bomber, ResourceFile::Bomb,
                                 ResourceFile::Icon, ResourceFile::Dog})
    resources_.decodeAhead(picture);
  connect(&updater_, &Updater::menuItemVisible, this, [this](bool visible) {
    if (QAction *item = windows_.menuBar().item(QStringLiteral("MenuCheckUpdate")))
      item->setVisible(visible);
  });
  connect(&updater_, &Updater::replaced, this, [this] { DoClose(); });
}

App::~App() = default;

MenuRoutes::Commands App::menuCommands() {
  return {
      .preferences = [this] { return _AidePreferences_Action(); },
      .about = [this] { return _AideApropos_Action(); },
      .printerOptions = [this] { return _FilePrtOptions_Action(); },
      .help = [this] { return _AideHelp_Action(); },
      .showHideTools = [this] { return _MenuShowHideTools_Action(); },
      .checkUpdate = [this] { return _MenuCheckUpdate_Action(); },
      .open = [this] { return _MenuOpen_Action(); },
      .home = [this] { return _MenuHome_Action(); },
      .quit = [this] { return Event_CancelClose(); },
  };
}

Updater::Hooks App::updaterHooks() {
  Updater::Hooks hooks;
  hooks.skippedVersionFile = [this] {
    // Nowhere to keep it: nothing is written to the root folder instead.
    if (!prefs().located())
      return QString();
    return prefs().PrefsFolder.child(QString::fromLatin1(SkippedVersion::FileName)).absolutePath();
  };
  // The start-up shows its own windows first; an update found meanwhile
  // waits for its end.
  hooks.mayOffer = [this] { return !startUp_.underWay(); };
  return hooks;
}

UpdateWindows::Hooks App::updateWindowsHooks() {
  UpdateWindows::Hooks hooks;
  hooks.icon = [this] { return resources_.picture(ResourceFile::Icon); };
  hooks.mainWindow = [this]() -> QWidget * { return windows_.existingMW(); };
  hooks.openLink = [this](const QUrl &address) { openAddress(address); };
  hooks.replacing = [this](bool replacing) { emit this->replacing(replacing); };
  return hooks;
}

RecentFiles::Hooks App::recentsHooks() {
  RecentFiles::Hooks hooks;
  hooks.menuBar = [this] { return &windows_.menuBar(); };
  hooks.keepList = [this](const QStringList &paths, bool indexReset) {
    preferencesFlow_.keepRecentList(paths, indexReset);
  };
  hooks.writePreferences = [this] { return WritePreferences(); };
  hooks.fileExists = [](const FileRef &f) { return QFileInfo(f.absolutePath()).isFile(); };
  return hooks;
}

PreferencesFile::Hooks App::preferencesHooks() {
  PreferencesFile::Hooks hooks;
  hooks.windowPosition = [this] {
    const MW *window = windows_.existingMW();
    return window ? QPoint(window->contentLeft(), window->contentTop()) : QPoint();
  };
  return hooks;
}

void App::documentsHandedOver(const QStringList &paths) {
  bringForward();
  openDocuments(paths);
}

bool App::Event_CancelClose() {
  return DoClose();
}

bool App::Event_UnhandledException(const QString &) {
  // Before the first language pass the entry is still empty: English then.
  const QString &text = texts_[Txt::FatalError];
  desktop_.msgBox.plain(
      text.isEmpty()
          ? QString::fromUtf16(
                TextTable::entries()[static_cast<size_t>(Txt::FatalError)].text[Language::English])
          : text);
  return true;
}

bool App::DoClose() {
  UpdateMenus();
  // At once: every event loop ends, modal ones included, and no window is
  // asked again whether it may close (the main window may be closing right
  // now). The platform may ask again while the quit is under way; one request
  // is enough.
  if (!quitting_) {
    quitting_ = true;
    QCoreApplication::exit(0);
  }
  return false;
}

void App::UpdateMenus() {}

void App::SetTexts() {
  texts_.SetTexts();
}

void App::SetBgkPicture(const QPixmap &picture, QWidget &window) {
  paintBackdrop(window, picture);
}

void App::DoHelp() {
  Winfos &w = windows_.winfos();
  w.FixeKeys();
  desktop_.modal.showModal(w);
}

int App::kAutoLangage() const {
  return SystemLanguageMap::autoLangage(desktop_.language.preferredLanguages());
}

void App::openAddress(const QUrl &address) {
  const QPointer<App> self(this);
  if (desktop_.urls.openOrReport(address, [self, address] {
        if (self)
          self->showUnopenedAddress(address);
      }))
    return;
  showUnopenedAddress(address);
}

void App::showUnopenedAddress(const QUrl &address) {
  // Before the first language pass, or in a language without one: English.
  const int langage =
      TextTable::hasLanguagePass(texts_.Langage()) ? texts_.Langage() : Language::English;
  const bool mail = address.scheme() == QLatin1String("mailto");
  desktop_.msgBox.plain(QString::fromUtf16(TextTable::addressNotOpened()[langage]) +
                        QStringLiteral("\n\n") + (mail ? address.path() : address.toString()));
}

// The menu commands: what each menu item of the application does.

bool App::_AidePreferences_Action() {
  DoPrefs();
  return false;
}

bool App::_AideApropos_Action() {
  desktop_.modal.showModal(windows_.aboutDlg());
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
