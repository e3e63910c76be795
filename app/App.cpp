#include "app/App.h"

#include "app/HandedDocuments.h"
#include "app/Placement.h"
#include "app/StartupStamp.h"
#include "game/MW.h"
#include "platform/BuildVersion.h"
#include "platform/ModalShow.h"
#include "platform/MsgBox.h"
#include "platform/ScreenInfo.h"
#include "platform/Sound.h"
#include "platform/SystemInfo.h"
#include "platform/SystemLanguage.h"
#include "resources/ResourceFiles.h"
#include "settings/SystemLanguageMap.h"
#include "texts/TextTable.h"
#include "update/BuiltEngineConfig.h"
#include "update/SkippedVersion.h"
#include "update/UpdateAtStart.h"
#include "windows/AboutDlg.h"
#include "windows/MainMenuBar.h"
#include "windows/PictureBackdrop.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"
#include "windows/Winfos.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QWidget>

#include <utility>

namespace {
namespace StartUp {
// Between two start-up steps, the window system's events and what they bring
// are handled for at most this long: enough for the first paint pass of the
// main window at full screen and what follows it, while a steady stream of
// events (the game's clocks) cannot hold the start-up.
constexpr int WindowSystemTurnMs = 100;
} // namespace StartUp

template <typename Form> QString versionText(const Desktop &desktop, Form form) {
  const AppVersion v = desktop.system.version();
  return form(v.major, v.minor, v.patch, v.build);
}
} // namespace

App::App(Desktop &desktop, const QString &resourcesFolder, QObject *parent)
    : QObject(parent), desktop_(desktop),
      resources_(resourcesFolder,
                 [this](const QString &fileName, const QString &folder) {
                   reportMissingPicture(fileName, folder);
                 }),
      longVersion_(versionText(desktop, BuildVersion::number)),
      versionString_(versionText(desktop, BuildVersion::text)),
      titleString_(versionText(desktop, BuildVersion::title)),
      network_(desktop_.network, {[this]() -> AboutDlg & { return aboutDlg(); }}),
      mw_(
          [this] {
            MW::Hooks hooks;
            hooks.close = [this] { return DoClose(); };
            auto *w = new MW(resources_, desktop_.screen, desktop_.sight, preferences_, texts_,
                             &desktop_.sound, std::move(hooks));
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->setMenuBar(&menuBar());
            connect(w, &MW::frameKnown, this, &App::PlaceMainWindow);
            stampFirstFrame(*w);
            return w;
          },
          // Placed before it shows: mapped where it belongs, it is drawn
          // there first, and once.
          [this](MW &w) {
            PlaceMainWindow();
            if (fullScreenAsked_)
              w.enterFullScreen();
          }),
      winfos_([this] { return new Winfos(preferences_); }),
      prefsDlg_([this] { return makePrefsDlg(); }), splash_([this] {
        return new SplashScreen(resources_.picture(ResourceFile::Icon), desktop_.screen,
                                desktop_.clock, {.showMainWindow = [this] { mw().show(); }});
      }),
      aboutDlg_([this] { return makeAboutDlg(); }) {
  // The pictures the main window and the splash are made with are decoded
  // meanwhile, each on a thread of its own, in the order they are needed.
  for (const QString &picture : {ResourceFile::Rocket, ResourceFile::Bomber, ResourceFile::Bomb,
                                 ResourceFile::Icon, ResourceFile::Dog})
    resources_.decodeAhead(picture);
  recents_.setCapacity(SettingsFile::MaxRecents);
  connect(&preferences_, &Preferences::changed, this, &App::followPreferences);
  bindMenuHandlers();
}

App::~App() {
  delete aboutDlg_.existing();
  delete splash_.existing();
  delete prefsDlg_.existing();
  delete winfos_.existing();
  delete mw_.existing();
  delete menuBar_;
}

MW &App::mw() {
  return mw_();
}
MW *App::existingMW() const {
  return mw_.existing();
}
Winfos &App::winfos() {
  return winfos_();
}
PrefsDlg &App::prefsDlg() {
  return prefsDlg_();
}

SplashScreen &App::splash() {
  return splash_();
}
MainMenuBar &App::menuBar() {
  if (!menuBar_)
    menuBar_ = new MainMenuBar(texts_);
  return *menuBar_;
}

void App::Event_Open() {
  holdUpdateOffersUntilStarted();
  hideToolsMenu();
  placeWindowsAndMenus();
  locatePreferences();
  followSystemLanguage();
  readStoredPreferences();
  // The main window is on its way to the screen, placed and with the texts
  // of its language. Between the steps that follow, the window system's
  // answers are let through, so that the window is drawn as soon as it is
  // mapped rather than when the information window's modal loop starts;
  // keys and clicks wait for that loop. A quit that comes meanwhile (the
  // window closed) ends the start-up there.
  using Step = void (App::*)();
  for (const Step step : {&App::prepareSplash, &App::showSplash, &App::findNetworkAddress,
                          &App::tellInstallerWeAreUp, &App::InitUpdater}) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents,
                                    StartUp::WindowSystemTurnMs);
    if (quitting_)
      return;
    (this->*step)();
  }
  showGameInformation();
  setUpPrinter();
  prepareSound();
  openWaitingDocuments();
}

void App::holdUpdateOffersUntilStarted() {
  // An update found by the start-up check waits for the information window.
  updater_.holdOffers(true);
}

void App::hideToolsMenu() {
  // The Tools menu and its item are built but never shown.
  for (const char *name : {"MenuTools", "MenuShowHideTools"})
    if (QAction *item = menuBar().item(QLatin1String(name)))
      item->setVisible(false);
}

void App::placeWindowsAndMenus() {
  recents_.PrepareMenuRecent(RecentFiles::RecentsPosition);
  PlaceMainWindow();
  mw().setWindowTitle(TitleString());
}

void App::locatePreferences() {
  preferencesFile_.locate();
}

void App::followSystemLanguage() {
  preferences_.setLanguage(CheckSystemLangage(), true);
  // The first language pass, unless that language was already the one in
  // force; the texts follow every change from now on.
  texts_.follow();
  // Until its first activation arranges it, the dialog keeps its start-up
  // arrangement.
  prefsDlg().placeButtons(PrefsDlgLayout::StartUpButtonsTop);
  // The information window appears here, before it is shown modally at the
  // end, with the keys in force.
  winfos();
}

void App::readStoredPreferences() {
  ReadPreferences();
  // Documents given so far are kept from now on, whatever becomes of the
  // start-up; they are announced at its end.
  preferencesRead_ = true;
  recents_.remember(pendingDocuments_);
  recents_.BuildRecentsMenu();
}

void App::prepareSplash() {
  // Made hidden while the window system maps the main window. Decoded for
  // this once and not kept: the splash keeps only its own window-sized copy,
  // and nothing shows the picture again.
  SetBgkPicture(QPixmap::fromImage(
                    resources_.decode(ResourceFile::Dog, resources_.encoded(ResourceFile::Dog))),
                splash());
}

void App::showSplash() {
  // Above the main window, for two seconds or until a click.
  splash().setTexts(texts_[Txt::Welcome] + QLatin1Char('\n') + TitleString() + QStringLiteral(" !"),
                    texts_[Txt::ClickToStart]);
  splash().showAbove(mw());
}

void App::findNetworkAddress() {
  GetNetworkInterface();
}

void App::tellInstallerWeAreUp() {
  // An installer that started this program waits for word that it is up, for
  // a limited time: before anything that may wait for the user (the
  // updater's messages, the information window).
  UpdateAtStart::confirmStarted(desktop_.system.executablePath());
}

void App::showGameInformation() {
  // Modal, with the clocks running behind it.
  winfos().FixeKeys();
  desktop_.modal.showModal(winfos());
  // The game keys go to the main window from now on, even where no window
  // manager hands it the focus back.
  if (MW *w = existingMW())
    w->activateWindow();
  startedUp_ = true;
}

void App::setUpPrinter() {
  // Only the stored orientation is taken here: the system's printer queues
  // are asked when printing is first used, so that their plug-in and
  // libraries are not loaded for a game that never prints.
  DefaultPrinter();
}

void App::prepareSound() {
  // Nothing explodes before the information window is closed; from then on
  // the first explosion does not wait for the sound module to load.
  desktop_.sound.prepare();
}

void App::openWaitingDocuments() {
  if (quitting_)
    return;
  openDocuments(std::exchange(pendingDocuments_, {}));
  updater_.holdOffers(false);
}

Updater::Hooks App::updaterHooks() {
  Updater::Hooks hooks;
  hooks.engineConfig = [this] {
    return engineConfig_ ? *engineConfig_ : BuiltEngineConfig(desktop_.system.version());
  };
  hooks.checkAtStart = [this] { return settings().CheckAtStart; };
  hooks.setMenuVisible = [this](bool visible) {
    if (QAction *item = menuBar().item(QStringLiteral("MenuCheckUpdate")))
      item->setVisible(visible);
  };
  hooks.getNetworkInterface = [this] { GetNetworkInterface(); };
  hooks.skippedVersionFile = [this] {
    // Nowhere to keep it: nothing is written to the root folder instead.
    if (!prefs().located())
      return QString();
    return prefs().PrefsFolder.child(QString::fromLatin1(SkippedVersion::FileName)).absolutePath();
  };
  hooks.productsPage = [this] { return QUrl(texts_[Txt::UrlProducts]); };
  hooks.quit = [this] { DoClose(); };
  return hooks;
}

UpdateWindows::Hooks App::updateWindowsHooks() {
  UpdateWindows::Hooks hooks;
  hooks.icon = [this] { return resources_.picture(ResourceFile::Icon); };
  hooks.mainWindow = [this]() -> QWidget * { return existingMW(); };
  hooks.openLink = [this](const QUrl &address) { openAddress(address); };
  hooks.replacing = [this](bool replacing) { emit this->replacing(replacing); };
  return hooks;
}

void App::openDocuments(const QStringList &paths) {
  // Before the preferences are read, storing the list would replace them;
  // and one modal window at a time: the information window first.
  if (!startedUp_) {
    pendingDocuments_ << paths;
    if (preferencesRead_)
      recents_.remember(paths);
    return;
  }
  openHandedDocuments(paths);
}

void App::documentsHandedOver(const QStringList &paths) {
  bringForward();
  openDocuments(paths);
}

void App::askFullScreen() {
  fullScreenAsked_ = true;
  if (MW *w = existingMW())
    w->enterFullScreen();
}

void App::bringForward() {
  if (MW *w = existingMW()) {
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
  }
  if (QWidget *modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
}

RecentFiles::Hooks App::recentsHooks() {
  RecentFiles::Hooks hooks;
  hooks.menuBar = [this] { return &menuBar(); };
  hooks.keepList = [this](const QStringList &paths, bool indexReset) {
    Settings next = settings();
    next.RecentPaths = paths;
    if (indexReset)
      next.RecentIndex = -1;
    const QScopedValueRollback fromRecents(recentsKeepList_, true);
    preferences_.change(next);
  };
  hooks.writePreferences = [this] { return WritePreferences(); };
  hooks.fileExists = [](const FileRef &f) { return QFileInfo(f.absolutePath()).isFile(); };
  return hooks;
}

void App::PlaceMainWindow() {
  MW &w = mw();
  windowBarHeight_ = w.barAboveContent();
  const QRect area = contentPlacement(desktop_.screen.availableGeometry(), windowBarHeight_);
  w.setContentBounds(area.top(), area.left(), area.width(), area.height());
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

void App::reportMissingPicture(const QString &fileName, const QString &folder) {
  desktop_.msgBox.styled(QStringLiteral("The picture \"%1\" could not be loaded from %2.")
                             .arg(fileName, QDir::toNativeSeparators(folder)),
                         MsgStyle::Exclamation, QStringLiteral("Skirmora"));
}

void App::DoHelp() {
  Winfos &w = winfos();
  w.FixeKeys();
  desktop_.modal.showModal(w);
}

int App::kAutoLangage() const {
  // The empty text reads as 0: English.
  return SystemLanguageMap::autoLangageText(desktop_.language.preferredLanguages()).toInt();
}

int App::CheckSystemLangage() {
  // An unsupported system language quietly gives English; AutoLangage stays
  // True so the preferences dialog shows "Automatic".
  const int langage = kAutoLangage();
  preferences_.setLanguage(settings().Langage, true);
  return langage;
}

void App::openHandedDocuments(const QStringList &paths) {
  QList<RefusedDocument> refused;
  recents_.openDocuments(openableDocuments(paths, refused));
  // Those left aside are told once, in one report, after the others.
  fileErrors_.reportTogether(refused);
}
