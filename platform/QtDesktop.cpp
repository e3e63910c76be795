#include "platform/QtDesktop.h"

#include "platform/BuildVersion.h"
#include "platform/QtMessageBox.h"
#include "platform/QtSound.h"
#include "platform/QtSystemLanguage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QSysInfo>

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
    window.exec();
    if (previous && previous != &window)
      previous->activateWindow();
  }
};

class QtFileDialog final : public FileDialog {
public:
  QString openFile(const QString &caption, const QString &filter) override {
    return QFileDialog::getOpenFileName(nullptr, caption, QString(), filter);
  }
};

class QtUrlOpener final : public UrlOpener {
public:
  bool open(const QUrl &address) override { return QDesktopServices::openUrl(address); }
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
};

class QtSystemInfo final : public SystemInfo {
public:
  QString osName() const override { return QSysInfo::prettyProductName(); }
  QString osVersion() const override { return QSysInfo::productVersion(); }
  QString executablePath() const override { return QCoreApplication::applicationFilePath(); }
  AppVersion version() const override {
    return {BuildVersion::Major, BuildVersion::Minor, BuildVersion::Patch, BuildVersion::Build};
  }
};

class QtNetworkInfo final : public NetworkInfo {
public:
  QStringList interfaceAddresses() const override {
    QStringList out;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
      const auto entries = iface.addressEntries();
      out << (entries.isEmpty() ? QStringLiteral("0.0.0.0") : entries.first().ip().toString());
    }
    return out;
  }
  bool isConnected() const override {
    if (QNetworkInformation::loadDefaultBackend()) {
      if (const auto *info = QNetworkInformation::instance())
        return info->reachability() != QNetworkInformation::Reachability::Disconnected;
    }
    // Without a reachability backend, any running non-loopback interface
    // counts as a connection.
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
      const auto f = iface.flags();
      if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) &&
          !f.testFlag(QNetworkInterface::IsLoopBack))
        return true;
    }
    return false;
  }
};

class QtPageSetup final : public PageSetup {
public:
  bool create() override {
    if (!printer_)
      printer_ = std::make_unique<QPrinter>();
    return printer_ != nullptr;
  }
  bool landscape() const override {
    return printer_ && printer_->pageLayout().orientation() == QPageLayout::Landscape;
  }
  void setLandscape(bool landscape) override {
    if (printer_)
      printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  bool runDialog() override {
    if (!printer_)
      return false;
    QPageSetupDialog dialog(printer_.get());
    return dialog.exec() == QDialog::Accepted;
  }

private:
  std::unique_ptr<QPrinter> printer_;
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
  QtPageSetup pageSetup;
  QtSound sound;
};

QtDesktop::QtDesktop()
    : forms_(std::make_unique<Forms>()),
      desktop_(std::make_unique<Desktop>(Desktop{
          forms_->msgBox, forms_->modal, forms_->fileDialog, forms_->urls, forms_->screen,
          forms_->system, forms_->network, forms_->language, forms_->pageSetup, forms_->sound})) {}

QtDesktop::~QtDesktop() = default;
