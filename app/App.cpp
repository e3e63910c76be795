#include "app/App.h"

#include "app/Cover.h"
#include "app/Placement.h"
#include "app/StartupStamp.h"
#include "game/MW.h"
#include "platform/BuildVersion.h"
#include "platform/ModalShow.h"
#include "platform/MsgBox.h"
#include "platform/ScreenInfo.h"
#include "platform/SystemInfo.h"
#include "resources/ResourceFiles.h"
#include "texts/TextTable.h"
#include "update/SkippedVersion.h"
#include "update/UpdateSettings.h"
#include "update/install/InstallKind.h"
#include "update/install/Installer.h"
#include "windows/AboutDlg.h"
#include "windows/MainMenuBar.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"
#include "windows/Winfos.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <utility>

App::App(Desktop &desktop, const QString &resourcesFolder, QObject *parent)
    : QObject(parent), desktop_(desktop),
      resources_(resourcesFolder,
                 [this](const QString &fileName, const QString &folder) {
                   reportMissingPicture(fileName, folder);
                 }),
      network_(desktop_.network, IPAdress, [this]() -> AboutDlg & { return aboutDlg(); }),
      mw_([this] {
        auto *w = new MW(resources_, desktop_.screen);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setMenuBar(&menuBar());
        w->setCloseHandler([this] { return DoClose(); });
        connect(w, &MW::frameKnown, this, &App::PlaceMainWindow);
        w->setGameKeys([this] {
          return GameKeys{winfos().RightBottomKey, winfos().LeftBottomKey};
        });
        w->setSound(&desktop_.sound);
        stampFirstFrame(*w);
        return w;
      }),
      winfos_([] { return new Winfos(); }), prefsDlg_([this] { return makePrefsDlg(); }),
      splash_([this] {
        auto *s = new SplashScreen(resources_.picture(ResourceFile::Icon),
                                   desktop_.screen.availableGeometry());
        s->showMainWindow = [this] { mw().show(); };
        return s;
      }),
      aboutDlg_([this] { return makeAboutDlg(); }) {
  // The splash's photograph is the first picture the start-up draws: it is
  // decoded meanwhile, on a thread of its own.
  resources_.decodeAhead(ResourceFile::Dog);
  recents_.setCapacity(SettingsFile::MaxRecents);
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
    menuBar_ = new MainMenuBar();
  return *menuBar_;
}

void App::Event_Open() {
  // An update found by the start-up check waits for the information window.
  updater_.holdOffers(true);

  // 1. Version and title.
  const AppVersion v = desktop_.system.version();
  LongVersion = BuildVersion::number(v.major, v.minor, v.patch, v.build);
  VersionString = BuildVersion::text(v.major, v.minor, v.patch, v.build);
  TitleString = BuildVersion::title(v.major, v.minor, v.patch, v.build);

  // 2. The preferences format this program writes.
  prefs_.PrefVersion = SettingsFile::Version;

  // 3. The Tools menu is built but never shown.
  if (QAction *tools = menuBar().item(QStringLiteral("MenuTools")))
    tools->setVisible(false);

  // 4. Splash backdrop; the splash is made here, hidden.
  // Decoded for this once and not kept: the splash keeps only its own
  // window-sized copy, and nothing shows the picture again.
  SetBgkPicture(QPixmap::fromImage(
                    resources_.decode(ResourceFile::Dog, resources_.encoded(ResourceFile::Dog))),
                splash());
  // 5. Recent-files entry of the File menu.
  recents_.PrepareMenuRecent(RecentFiles::RecentsPosition);

  // 6. The main window over the screen's available area.
  PlaceMainWindow();

  // 7. Where the preferences live.
  prefs_.Locate();

  // 8. Defaults.
  settings_.Longueur = 135.0;
  texts_.Langage = Language::English;
  settings_.Unit = 0;
  settings_.Orientation = 1;

  // 9. System language and texts.
  texts_.Langage = CheckSystemLangage();
  SetTexts();

  // 10. Preferences dialog arrangement.
  prefsDlg().placeButtons(PrefsDlgLayout::StartUpButtonsTop);

  // 11. Update check at start-up.
  settings_.CheckAtStart = false;

  // 12. Game keys; the information window appears here, before it is shown
  // modally at the end.
  winfos().RightBottomKey = QString::fromUtf16(DefaultKeys::Rocket);
  winfos().LeftBottomKey = QString::fromUtf16(DefaultKeys::Bomb);
  // 13. Preferences file.
  ReadPreferences();
  // Documents given so far are kept from now on, whatever becomes of the
  // start-up; they are announced at its end.
  preferencesRead_ = true;
  recents_.remember(pendingDocuments_);

  // 14. Recent-files menu and texts for the language read.
  recents_.BuildRecentsMenu();
  SetTexts();

  // 15. Splash, above the main window, for two seconds or until a click.
  splash().setTexts(texts_[Txt::Welcome] + QLatin1Char('\n') + TitleString + QStringLiteral(" !"),
                    texts_[Txt::ClickToStart]);
  splash().showAbove(mw());

  // 17. Local network address.
  GetNetworkInterface();

  // 18. Title.
  mw().setWindowTitle(TitleString);

  // 19. The Tools item stays hidden.
  if (QAction *item = menuBar().item(QStringLiteral("MenuShowHideTools")))
    item->setVisible(false);

  // An installer that started this program waits for word that it is up, for
  // a limited time: before anything that may wait for the user (the
  // updater's messages, the information window).
  if (const QString root = relocatableRoot(desktop_.system.executablePath()); !root.isEmpty())
    finishUpdate(root);

  // 20. Updater; its start-up check runs in the background.
  InitUpdater();

  // 21. Game information, modal, with the clocks running behind it.
  winfos().FixeKeys();
  desktop_.modal.showModal(winfos());
  // The game keys go to the main window from now on, even where no window
  // manager hands it the focus back.
  if (MW *w = existingMW())
    w->activateWindow();

  // 16. Printer set-up, once the information window is closed: nothing
  // prints before, and asking the system for its printer queues loads a
  // plug-in and opens a connection the first frame would wait for.
  DefaultPrinter();

  startedUp_ = true;
  if (quitting_)
    return;
  openDocuments(std::exchange(pendingDocuments_, {}));
  updater_.holdOffers(false);
}

Updater::Hooks App::updaterHooks() {
  Updater::Hooks hooks;
  hooks.executablePath = [this] { return desktop_.system.executablePath(); };
  hooks.engineConfig = [this] {
    return engineConfig_ ? *engineConfig_ : BuiltEngineConfig(desktop_.system.version());
  };
  hooks.checkAtStart = [this] { return settings_.CheckAtStart; };
  hooks.setMenuVisible = [this](bool visible) {
    if (QAction *item = menuBar().item(QStringLiteral("MenuCheckUpdate")))
      item->setVisible(visible);
  };
  hooks.getNetworkInterface = [this] { GetNetworkInterface(); };
  hooks.skippedVersionFile = [this] {
    // Nowhere to keep it: nothing is written to the root folder instead.
    if (!prefs_.located())
      return QString();
    return prefs_.PrefsFolder.child(QString::fromLatin1(SkippedVersion::FileName)).absolutePath();
  };
  hooks.productsPage = [this] { return QUrl(texts_[Txt::UrlProducts]); };
  hooks.runningVersion = [this] { return LongVersion; };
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
  hooks.writePreferences = [this] { return WritePreferences(); };
  hooks.fileExists = [](const FileRef &f) { return QFileInfo(f.absolutePath()).isFile(); };
  return hooks;
}

void App::PlaceMainWindow() {
  MW &w = mw();
  WindowBarHeight = w.barAboveContent();
  const QRect area = contentPlacement(desktop_.screen.availableGeometry(), WindowBarHeight);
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

void App::SetBgkPicture(const QPixmap &picture, QWidget &window) {
  const QSize size = window.size();
  QPixmap backdrop(size.isEmpty() ? QSize(1, 1) : size);
  backdrop.fill(Qt::black);
  const QRect source = coverSource(picture.size(), size);
  if (source.isValid()) {
    QPainter p(&backdrop);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(QPoint(0, 0), size), picture, source);
  }
  QPalette pal = window.palette();
  pal.setBrush(QPalette::Window, QBrush(backdrop));
  window.setPalette(pal);
  window.setAutoFillBackground(true);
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
