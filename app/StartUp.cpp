#include "app/StartUp.h"

#include "app/FileErrorReport.h"
#include "app/HandedDocuments.h"
#include "app/PreferencesFile.h"
#include "app/PrinterSetup.h"
#include "app/WindowSet.h"
#include "game/MW.h"
#include "platform/Desktop.h"
#include "platform/ModalShow.h"
#include "platform/NetworkAddress.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/SystemInfo.h"
#include "platform/SystemLanguage.h"
#include "recents/RecentFiles.h"
#include "resources/ResourceFiles.h"
#include "settings/Preferences.h"
#include "settings/SystemLanguageMap.h"
#include "texts/TextModule.h"
#include "update/UpdateAtStart.h"
#include "update/Updater.h"
#include "windows/MainMenuBar.h"
#include "windows/PictureBackdrop.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"
#include "windows/Winfos.h"

#include <QAction>
#include <QCoreApplication>
#include <QPixmap>

#include <utility>

namespace {
namespace Turn {
// Between two start-up steps, the window system's events and what they bring
// are handled for at most this long: enough for the first paint pass of the
// main window at full screen and what follows it, while a steady stream of
// events (the game's clocks) cannot hold the start-up.
constexpr int WindowSystemMs = 100;
} // namespace Turn
} // namespace

StartUp::StartUp(Parts parts, QString title, Hooks hooks)
    : parts_(parts), title_(std::move(title)), hooks_(std::move(hooks)) {}

void StartUp::run() {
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
  using Step = void (StartUp::*)();
  for (const Step step :
       {&StartUp::prepareSplash, &StartUp::showSplash, &StartUp::findNetworkAddress,
        &StartUp::tellInstallerWeAreUp, &StartUp::loadUpdater}) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, Turn::WindowSystemMs);
    if (hooks_.quitting())
      return;
    (this->*step)();
  }
  showGameInformation();
  setUpPrinter();
  openWaitingDocuments();
}

void StartUp::holdUpdateOffersUntilStarted() {
  // An update found by the start-up check waits for the information window.
  underWay_ = true;
}

void StartUp::hideToolsMenu() {
  // The Tools menu and its item are built but never shown.
  for (const char *name : {"MenuTools", "MenuShowHideTools"})
    if (QAction *item = parts_.windows.menuBar().item(QLatin1String(name)))
      item->setVisible(false);
}

void StartUp::placeWindowsAndMenus() {
  parts_.recents.PrepareMenuRecent(RecentFiles::RecentsPosition);
  parts_.windows.placeMainWindow();
  parts_.windows.mw().setWindowTitle(title_);
}

void StartUp::locatePreferences() {
  parts_.preferencesFile.locate();
}

int StartUp::CheckSystemLangage() {
  // An unsupported system language quietly gives English; AutoLangage stays
  // True so the preferences dialog shows "Automatic".
  const int langage = SystemLanguageMap::autoLangage(parts_.desktop.language.preferredLanguages());
  parts_.preferences.setLanguage(parts_.preferences.value().Langage, true);
  return langage;
}

void StartUp::followSystemLanguage() {
  parts_.preferences.setLanguage(CheckSystemLangage(), true);
  // The first language pass, unless that language was already the one in
  // force; the texts follow every change from now on.
  parts_.texts.follow();
  // Until its first activation arranges it, the dialog keeps its start-up
  // arrangement.
  parts_.windows.prefsDlg().placeButtons(PrefsDlgLayout::StartUpButtonsTop);
  // The information window appears here, before it is shown modally at the
  // end, with the keys in force.
  parts_.windows.winfos();
}

void StartUp::readStoredPreferences() {
  parts_.preferencesFile.read();
  // Documents given so far are kept from now on, whatever becomes of the
  // start-up; they are announced at its end.
  preferencesRead_ = true;
  parts_.recents.remember(pendingDocuments_);
  parts_.recents.BuildRecentsMenu();
}

void StartUp::prepareSplash() {
  // Made hidden while the window system maps the main window. Decoded for
  // this once and not kept: the splash keeps only its own window-sized copy,
  // and nothing shows the picture again.
  Resources &resources = parts_.resources;
  paintBackdrop(parts_.windows.splash(),
                QPixmap::fromImage(
                    resources.decode(ResourceFile::Dog, resources.encoded(ResourceFile::Dog))));
}

void StartUp::showSplash() {
  // Above the main window, for two seconds or until a click.
  SplashScreen &splash = parts_.windows.splash();
  splash.setTexts(parts_.texts[Txt::Welcome] + QLatin1Char('\n') + title_ + QStringLiteral(" !"),
                  parts_.texts[Txt::ClickToStart]);
  splash.showAbove(parts_.windows.mw());
}

void StartUp::findNetworkAddress() {
  parts_.network.GetNetworkInterface();
}

void StartUp::tellInstallerWeAreUp() {
  // An installer that started this program waits for word that it is up, for
  // a limited time: before anything that may wait for the user (the
  // updater's messages, the information window).
  UpdateAtStart::confirmStarted(parts_.desktop.system.executablePath());
}

void StartUp::loadUpdater() {
  parts_.updater.InitUpdater();
}

void StartUp::showGameInformation() {
  // Modal, with the clocks running behind it.
  Winfos &winfos = parts_.windows.winfos();
  winfos.FixeKeys();
  parts_.desktop.modal.showModal(winfos);
  // The game keys go to the main window from now on, even where no window
  // manager hands it the focus back.
  if (MW *w = parts_.windows.existingMW())
    w->activateWindow();
  startedUp_ = true;
}

void StartUp::setUpPrinter() {
  // Only the stored orientation is taken here: the system's printer queues
  // are asked when printing is first used, so that their plug-in and
  // libraries are not loaded for a game that never prints.
  parts_.printer.DefaultPrinter(parts_.preferences.value().Orientation);
}

void StartUp::openWaitingDocuments() {
  if (hooks_.quitting())
    return;
  openDocuments(std::exchange(pendingDocuments_, {}));
  underWay_ = false;
  parts_.updater.offerWaiting();
}

void StartUp::openDocuments(const QStringList &paths) {
  // Before the preferences are read, storing the list would replace them;
  // and one modal window at a time: the information window first.
  if (!startedUp_) {
    pendingDocuments_ << paths;
    if (preferencesRead_)
      parts_.recents.remember(paths);
    return;
  }
  openHandedDocuments(paths);
}

void StartUp::openHandedDocuments(const QStringList &paths) {
  QList<RefusedDocument> refused;
  parts_.recents.openDocuments(openableDocuments(paths, refused));
  // Those left aside are told once, in one report, after the others.
  parts_.fileErrors.reportTogether(refused);
}
