#include "update/TSUUpdater.h"

#include "update/VersionString.h"
#include "update/WEventLog.h"

#include <QListWidget>

// Without a handler of its own the program's messages go to standard error;
// a desktop session passes that on to the user's journal or session log.
Q_LOGGING_CATEGORY(updaterEvents, "skirmora.update")

TSUUpdater::TSUUpdater(MsgBox &msgBox, EngineConfig config, QObject *parent)
    : QObject(parent), msgBox_(msgBox), engine_(std::move(config), *this) {}

void TSUUpdater::Event_didFindValidUpdate(const AppcastItem &item) {
  log(QStringLiteral("didFindValidUpdate"));
  log(QStringLiteral("Title: ") + item.title);
  log(QStringLiteral("Version: ") + item.shownVersion());
  log(QStringLiteral("DSA Signature: ") + item.edSignature);
}

void TSUUpdater::Event_didFinishLoadingAppcast(const Appcast &) {
  log(QStringLiteral("didFinishLoadingAppcast"));
}

void TSUUpdater::Event_updaterDidNotFindUpdate() {
  log(QStringLiteral("updaterDidNotFindUpdate"));
}

void TSUUpdater::Event_willInstallUpdate(const AppcastItem &) {
  log(QStringLiteral("willInstallUpdate"));
}

void TSUUpdater::CheckVersion() {
  CheckComponentVersion(QStringLiteral("TSUUpdater version: ("), QString::fromUtf16(OwnVersion),
                        QString::fromUtf16(CurrentVersion), msgBox_);
}

namespace {
// Lines carry text from the feed: a control character in it must not start a
// new line of the log or reach a terminal as a command.
QString oneLine(QString text) {
  for (QChar &c : text)
    if (c.category() == QChar::Other_Control)
      c = QChar::ReplacementCharacter;
  return text;
}
} // namespace

void TSUUpdater::log(const QString &text) {
  qCInfo(updaterEvents).noquote() << oneLine(text);
  EventLog().List().addItem(text);
}

void TSUUpdater::didFinishLoadingAppcast(const Appcast &appcast) {
  Event_didFinishLoadingAppcast(appcast);
}

void TSUUpdater::didFindValidUpdate(const AppcastItem &item) {
  Event_didFindValidUpdate(item);
  emit updateFound(item);
}

void TSUUpdater::updaterDidNotFindUpdate() {
  Event_updaterDidNotFindUpdate();
  emit noUpdateFound();
}

void TSUUpdater::downloadProgress(qint64 received, qint64 total) {
  emit progress(received, total);
}

void TSUUpdater::willInstallUpdate(const AppcastItem &item, const QString &archivePath) {
  Event_willInstallUpdate(item);
  emit archiveVerified(item, archivePath);
}

void TSUUpdater::didFail(UpdateError error, const QString &detail) {
  emit failed(error, detail);
}
