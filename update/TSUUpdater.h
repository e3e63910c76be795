#pragma once

#include "update/engine/AppcastEngine.h"

#include <QLoggingCategory>
#include <QObject>

class MsgBox;

// Where the updater's event lines go besides the event log.
Q_DECLARE_LOGGING_CATEGORY(updaterEvents)

// The program's updater: drives the appcast engine and writes every event it
// reports into the event log.
class TSUUpdater : public QObject, private UpdateListener {
  Q_OBJECT
public:
  static constexpr char16_t OwnVersion[] = u"2.0.0";
  static constexpr char16_t CurrentVersion[] = u"2.0.0";

  TSUUpdater(MsgBox &msgBox, EngineConfig config, QObject *parent = nullptr);

  // True when the feed address and the public key are usable.
  bool loaded() const { return engine_.loaded(); }
  // A check without a user interface: its results arrive only as events.
  bool checkForUpdateInformation() { return engine_.checkForUpdateInformation(); }
  // Fetches the archive of the update the last check found into `folder`
  // and verifies it there.
  bool downloadUpdate(const QString &folder) { return engine_.downloadUpdate(folder); }
  void cancel() { engine_.cancel(); }

  virtual void Event_didFindValidUpdate(const AppcastItem &item);
  virtual void Event_didFinishLoadingAppcast(const Appcast &appcast);
  virtual void Event_updaterDidNotFindUpdate();
  virtual void Event_willInstallUpdate(const AppcastItem &item);
  // Warns when this updater is older than the version the program expects.
  virtual void CheckVersion();

signals:
  // A check found an update, or found nothing newer; after the event.
  void updateFound(const AppcastItem &item);
  void noUpdateFound();
  void progress(qint64 received, qint64 total);
  // The archive's file is the announced size and signed by the configured
  // key.
  void archiveVerified(const AppcastItem &item, const QString &archivePath);
  void failed(UpdateError error, const QString &detail);

private:
  void log(const QString &text);

  void didFinishLoadingAppcast(const Appcast &appcast) override;
  void didFindValidUpdate(const AppcastItem &item) override;
  void updaterDidNotFindUpdate() override;
  void downloadProgress(qint64 received, qint64 total) override;
  void willInstallUpdate(const AppcastItem &item, const QString &archivePath) override;
  void didFail(UpdateError error, const QString &detail) override;

  MsgBox &msgBox_;
  AppcastEngine engine_;
};
