#pragma once

#include "update/engine/AppcastEngine.h"

#include <QLoggingCategory>
#include <QObject>

#include <memory>

class MsgBox;
class WEventLog;

// Where the updater's event lines go besides the event log.
Q_DECLARE_LOGGING_CATEGORY(updaterEvents)

// The updater's event log: writes a line for each event of the engine it is
// given, into its event log window and to the program's log. The window is
// made, hidden, by the first touch, and goes with the updater.
class TSUUpdater : public QObject {
  Q_OBJECT
public:
  static constexpr char16_t OwnVersion[] = u"2.0.0";
  static constexpr char16_t CurrentVersion[] = u"2.0.0";

  explicit TSUUpdater(MsgBox &msgBox, QObject *parent = nullptr);
  ~TSUUpdater() override;

  void Event_didFindValidUpdate(const AppcastItem &item);
  void Event_didFinishLoadingAppcast(const Appcast &appcast);
  void Event_updaterDidNotFindUpdate();
  void Event_willInstallUpdate(const AppcastItem &item);
  // Warns when this updater is older than the version the program expects.
  void CheckVersion();

  // The event log window; the first touch makes it, hidden.
  WEventLog &EventLog();
  // The event log window once made, otherwise null.
  WEventLog *ExistingEventLog() const { return eventLog_.get(); }

private:
  void log(const QString &text);

  MsgBox &msgBox_;
  std::unique_ptr<WEventLog> eventLog_;
};

// Writes each event of `engine` into `log` from now on. Called before
// anything else listens to the engine, the log's lines come before what each
// event leads to.
inline void logEventsOf(const AppcastEngine &engine, TSUUpdater &log) {
  QObject::connect(&engine, &AppcastEngine::didFinishLoadingAppcast, &log,
                   &TSUUpdater::Event_didFinishLoadingAppcast);
  QObject::connect(&engine, &AppcastEngine::didFindValidUpdate, &log,
                   &TSUUpdater::Event_didFindValidUpdate);
  QObject::connect(&engine, &AppcastEngine::updaterDidNotFindUpdate, &log,
                   &TSUUpdater::Event_updaterDidNotFindUpdate);
  QObject::connect(
      &engine, &AppcastEngine::willInstallUpdate, &log,
      [&log](const AppcastItem &item, const QString &) { log.Event_willInstallUpdate(item); });
}
