#include "update/TSUUpdater.h"

#include "update/VersionString.h"
#include "update/ui/WEventLog.h"

#include <QListWidget>

TSUUpdater::TSUUpdater(MsgBox &msgBox, QObject *parent) : QObject(parent), msgBox_(msgBox) {}

TSUUpdater::~TSUUpdater() = default;

WEventLog &TSUUpdater::EventLog() {
  if (!eventLog_)
    eventLog_ = std::make_unique<WEventLog>();
  return *eventLog_;
}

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
