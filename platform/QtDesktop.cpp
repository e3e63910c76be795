#include "platform/QtDesktop.h"

#include "platform/BuildVersion.h"
#include "platform/DefaultRoute.h"
#include "platform/InterfaceList.h"
#include "platform/LoadedPageSetup.h"
#include "platform/LoadedSound.h"
#include "platform/ModulePaths.h"
#include "platform/ProgramModule.h"
#include "platform/QtClock.h"
#include "platform/QtMessageBox.h"
#include "platform/QtSystemLanguage.h"
#include "platform/X11WindowSight.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class QtMsgBox final : public MsgBox {
public:
  void plain(const QString &text) override { makeMessageBox(text, 0, QString())->exec(); }
  int styled(const QString &text, int style, const QString &title) override {
    switch (makeMessageBox(text, style, title)->exec()) {
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    default:
      return MsgAnswer::Ok;
    }
  }
};

class QtModalShow final : public ModalShow {
public:
  void showModal(QDialog &window) override {
    // Where no window manager hands the focus back, the window that had it
    // gets it again, so the game keys keep working after a dialog.
    QPointer<QWidget> previous = QApplication::activeWindow();
    // A window already on screen (the information window appears before it
    // turns modal) would stay modeless: modality only takes when a window is
    // shown. Shown again, it is modal and the window manager gives it the
    // keyboard, so Return answers it.
    if (window.isVisible())
      window.hide();
    window.exec();
    if (previous && previous != &window)
      previous->activateWindow();
  }
};

class QtFileDialog final : public FileDialog {
public:
  QString openFile(const QString &caption, const QString &filter) override {
    const QString start = FileDialogStart::folder(
        lastPicked_, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString picked = QFileDialog::getOpenFileName(nullptr, caption, start, filter);
    if (!picked.isEmpty())
      lastPicked_ = picked;
    return picked;
  }

private:
  QString lastPicked_;
};

class QtUrlOpener final : public UrlOpener {
public:
  bool open(const QUrl &address) override { return QDesktopServices::openUrl(address); }

  // The toolkit hands the address to the desktop's helper and counts it
  // opened once the helper started, even when the helper then finds no
  // program for it (no browser, no mail program). Run here, its exit status
  // tells.
  bool openOrReport(const QUrl &address, const std::function<void()> &failedLater) override {
    const QString helper = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (helper.isEmpty() || !failedLater)
      return open(address);
    auto *process = new QProcess(qApp);
    process->setProgram(helper);
    process->setArguments({QString::fromUtf8(address.toEncoded())});
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardInputFile(QProcess::nullDevice());
    auto done = std::make_shared<bool>(false);
    const auto finish = [process, failedLater, done](bool failed) {
      if (*done)
        return;
      *done = true;
      if (failed)
        failedLater();
      process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [finish](int code, QProcess::ExitStatus status) {
                       finish(status != QProcess::NormalExit || code != 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError error) {
                       if (error == QProcess::FailedToStart)
                         finish(true);
                     });
    process->start();
    return true;
  }
};

class QtScreenInfo final : public ScreenInfo {
public:
  QRect availableGeometry() const override {
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
  }
  int depth() const override {
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->depth() : 32;
  }
  bool placesWindows() const override {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  }
};

class QtSystemInfo final : public SystemInfo {
public:
  QString osName() const override { return QSysInfo::prettyProductName(); }
  // The kernel: the system's name already carries the distribution's release.
  QString osVersion() const override {
    QString kernel = QSysInfo::kernelType();
    if (!kernel.isEmpty())
      kernel[0] = kernel[0].toUpper();
    return kernel + QLatin1Char(' ') + QSysInfo::kernelVersion();
  }
  QString executablePath() const override { return QCoreApplication::applicationFilePath(); }
  AppVersion version() const override {
    return {BuildVersion::Major, BuildVersion::Minor, BuildVersion::Patch, BuildVersion::Build};
  }
};

class QtNetworkInfo final : public NetworkInfo {
public:
  // The address a user expects comes first: interfaces that are up and not
  // loopback, then those that are down, the loopback last; within each, IPv4
  // before IPv6. An interface without any address reads "0.0.0.0".
  QStringList interfaceAddresses() const override {
    struct Ranked {
      int rank;
      QString address;
    };
    std::vector<Ranked> found;
    for (const InterfaceEntry &iface : listInterfaces()) {
      const int group = iface.loopback ? 2 : iface.up ? 0 : 1;
      if (iface.ipv4.isEmpty() && iface.ipv6.isEmpty())
        found.push_back({2 * group, QStringLiteral("0.0.0.0")});
      for (const QString &address : iface.ipv4)
        found.push_back({2 * group, address});
      for (const QString &address : iface.ipv6)
        found.push_back({2 * group + 1, address});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Ranked &a, const Ranked &b) { return a.rank < b.rank; });
    QStringList out;
    for (const Ranked &r : found)
      out << r.address;
    return out;
  }

  bool isConnected() const override {
    // Read from the routing tables as the desktop reads them: a status
    // service's backend would load its own libraries and threads for one
    // question asked at start.
    if (const auto route = systemHasDefaultRoute())
      return *route;
    // Where the tables cannot be read, an interface that is up, not loopback
    // and has an address counts as a connection.
    const auto interfaces = listInterfaces();
    return std::any_of(interfaces.begin(), interfaces.end(), [](const InterfaceEntry &i) {
      return i.up && !i.loopback && !(i.ipv4.isEmpty() && i.ipv6.isEmpty());
    });
  }
};

} // namespace

struct QtDesktop::Forms {
  QtMsgBox msgBox;
  QtModalShow modal;
  QtFileDialog fileDialog;
  QtUrlOpener urls;
  QtScreenInfo screen;
  QtSystemInfo system;
  QtNetworkInfo network;
  QtSystemLanguage language;
  LoadedPageSetup pageSetup{ProgramModule::besideProgram(ModulePaths::Print)};
  LoadedSound sound{ProgramModule::besideProgram(ModulePaths::Sound)};
  QtClock clock;
  X11WindowSight sight;
};

QtDesktop::QtDesktop()
    : forms_(std::make_unique<Forms>()),
      desktop_(std::make_unique<Desktop>(
          Desktop{forms_->msgBox, forms_->modal, forms_->fileDialog, forms_->urls, forms_->screen,
                  forms_->system, forms_->network, forms_->language, forms_->pageSetup,
                  forms_->sound, forms_->clock, forms_->sight})) {}

QtDesktop::~QtDesktop() = default;
