#pragma once

#include "update/engine/AppcastEngine.h"

#include <QLoggingCategory>
#include <QObject>

class MsgBox;

// Where the updater's event lines go besides the event log.
Q_DECLARE_LOGGING_CATEGORY(updaterEvents)

// The updater's event log: writes a line for each event of the engine it
// watches, into the event log and to the program's log.
class TSUUpdater : public QObject {
  Q_OBJECT
public:
  static constexpr char16_t OwnVersion[] = u"2.0.0";
  static constexpr char16_t CurrentVersion[] = u"2.0.0";

  // Listens to the engine from now on. Made before anything else listens to
  // it, it writes each event's lines before what the event leads to.
  TSUUpdater(MsgBox &msgBox, const AppcastEngine &engine, QObject *parent = nullptr);

  void Event_didFindValidUpdate(const AppcastItem &item);
  void Event_didFinishLoadingAppcast(const Appcast &appcast);
  void Event_updaterDidNotFindUpdate();
  void Event_willInstallUpdate(const AppcastItem &item);
  // Warns when this updater is older than the version the program expects.
  void CheckVersion();

private:
  void log(const QString &text);

  MsgBox &msgBox_;
};
