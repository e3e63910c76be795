#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileDialog.h"
#include "platform/ModalShow.h"
#include "platform/MsgBox.h"
#include "platform/NetworkInfo.h"
#include "platform/PageSetup.h"
#include "platform/ScreenInfo.h"
#include "platform/Sound.h"
#include "platform/SystemInfo.h"
#include "platform/SystemLanguage.h"
#include "platform/UrlOpener.h"
#include "platform/WindowSight.h"

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QUrl>

#include <functional>

class QDialog;

// Recording forms of the desktop seams: they remember what the program asked
// and answer from presets, so no test ever waits for a person.
struct RecordingMsgBox final : MsgBox {
  struct Shown {
    QString text;
    int style = 0; // 0 for a plain box
    QString title;
  };
  QList<Shown> shown;
  QQueue<int> answers; // answers to styled boxes, Ok when empty

  void plain(const QString &text) override;
  int styled(const QString &text, int style, const QString &title) override;
};

struct RecordingModal final : ModalShow {
  // Runs while the window is "on screen"; the window is hidden afterwards, as
  // a person closing it would. May press buttons of the window.
  std::function<void(QDialog &)> whileShown;
  QList<QDialog *> shown;

  void showModal(QDialog &window) override;
};

struct PresetFileDialog final : FileDialog {
  QString answer; // empty: the person cancels
  int asked = 0;
  QString caption; // of the last dialog
  QString filter;
  QString openFile(const QString &caption, const QString &filter) override;
};

struct RecordingUrlOpener final : UrlOpener {
  QList<QUrl> opened;
  bool handlerFound = true; // false: no browser or mail program
  bool open(const QUrl &address) override;
};

struct PresetScreen final : ScreenInfo {
  QRect area{0, 22, 1440, 877};
  int colourDepth = 32;
  bool placing = true;
  QRect availableGeometry() const override { return area; }
  int depth() const override { return colourDepth; }
  bool placesWindows() const override { return placing; }
};

struct PresetSystem final : SystemInfo {
  QString name = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
  QString versionText = QStringLiteral("12");
  QString executable = QStringLiteral("/opt/skirmora/bin/skirmora");
  AppVersion appVersion{1, 2, 3, 45};
  QString osName() const override { return name; }
  QString osVersion() const override { return versionText; }
  QString executablePath() const override { return executable; }
  AppVersion version() const override { return appVersion; }
};

struct PresetNetwork final : NetworkInfo {
  QStringList addresses{QStringLiteral("192.0.2.10")};
  bool connected = true;
  QStringList interfaceAddresses() const override { return addresses; }
  bool isConnected() const override { return connected; }
};

struct PresetLanguage final : SystemLanguage {
  QStringList languages{QStringLiteral("en_US")};
  QStringList preferredLanguages() const override { return languages; }
};

struct PresetPageSetup final : PageSetup {
  bool canCreate = true; // false: no printer queue
  bool created = false;
  bool isLandscape = false;
  bool acceptDialog = true;
  bool landscapeAfterDialog = false;
  int dialogs = 0;
  bool create() override;
  bool landscape() const override { return isLandscape; }
  void setLandscape(bool landscape) override { isLandscape = landscape; }
  bool runDialog() override;
};

struct CountingSound final : Sound {
  QStringList played;
  int prepared = 0;
  void play(const QString &path) override { played << path; }
  void prepare() override { ++prepared; }
};

// Covers and uncovers windows when the test says, as the window system's
// visibility events would.
struct PresetSight final : WindowSight {
  QList<const QWindow *> followed;
  QList<const QWindow *> coveredWindows;
  void follow(QWindow &window) override {
    if (!followed.contains(&window))
      followed << &window;
  }
  bool covered(const QWindow &window) const override { return coveredWindows.contains(&window); }
  void setCovered(QWindow &window, bool on) {
    coveredWindows.removeAll(&window);
    if (on)
      coveredWindows << &window;
    emit changed(&window);
  }
};

// Time that passes only when the test says: a timer runs out during
// advance(), once its interval has gone by since it was started. The clock
// outlives every timer it makes (the application made on it goes first).
class ManualClock;
class ManualTimer final : public ClockTimer {
public:
  ManualTimer(const ManualClock &clock, QObject *parent) : ClockTimer(parent), clock_(clock) {}

  void setInterval(int ms) override { interval_ = ms; }
  int interval() const override { return interval_; }
  void setSingleShot(bool singleShot) override { singleShot_ = singleShot; }
  bool isSingleShot() const override { return singleShot_; }
  void start() override;
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }

  qint64 deadline() const { return deadline_; }
  // Stopped, or started again for the next interval, then tells its owner.
  void runOut();

private:
  const ManualClock &clock_;
  int interval_ = 0;
  bool singleShot_ = false;
  bool active_ = false;
  qint64 deadline_ = 0;
};

class ManualClock final : public Clock {
public:
  ClockTimer *timer(QObject *parent) override;

  // Milliseconds let pass since the clock was made.
  qint64 now() const { return now_; }
  // Lets `ms` milliseconds pass: every timer due in them runs out, in the
  // order of their deadlines, with now() at its deadline.
  void advance(int ms);

private:
  QList<QPointer<ManualTimer>> timers_;
  qint64 now_ = 0;
};

// All the test forms together, with the Desktop that hands them out.
struct FakeDesktop {
  RecordingMsgBox msgBox;
  RecordingModal modal;
  PresetFileDialog fileDialog;
  RecordingUrlOpener urls;
  PresetScreen screen;
  PresetSystem system;
  PresetNetwork network;
  PresetLanguage language;
  PresetPageSetup pageSetup;
  CountingSound sound;
  ManualClock clock;
  PresetSight sight;

  Desktop desktop{msgBox,  modal,    fileDialog, urls,  screen, system,
                  network, language, pageSetup,  sound, clock,  sight};
};

// The pictures and sound as the build lays them out.
QString testResourcesFolder();
