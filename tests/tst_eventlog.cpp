/*
 * Checks the updater's event log window: its size limits, its list layout, and that each updater
 * event becomes a line both in the window's list and in the program log under the updaterEvents
 * category. recordMessage is installed only around the events of interest and collects those
 * messages in logged, and init empties logged before each test. The window exists from the first
 * event, stays hidden, and no message box is shown.
 */
#include "support/FakeDesktop.h"
#include "update/TSUUpdater.h"
#include "update/ui/WEventLog.h"

#include <QListWidget>
#include <QtTest>

namespace {
// What went to the program's log, by category.
QStringList logged;
QtMessageHandler previousHandler = nullptr;
// Messages of other categories are only forwarded, so logged holds updater lines alone.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (QLatin1String(context.category) == QLatin1String(updaterEvents().categoryName()))
    logged << text;
  // Passes every message on to the handler saved when recordMessage was installed, keeping the
  // usual output.
  previousHandler(type, context, text);
}
} // namespace

class TstEventLog : public QObject {
  Q_OBJECT
private slots:
  void init() { logged.clear(); }

  void layout() {
    RecordingMsgBox box;
    TSUUpdater updater(box);
    WEventLog &log = updater.EventLog();
    QCOMPARE(log.windowTitle(), QStringLiteral("Eventlog"));
    QCOMPARE(log.size(), QSize(500, 180));
    QCOMPARE(log.minimumSize(), QSize(500, 180));
    QCOMPARE(log.maximumSize(), QSize(32000, 32000));
    QVERIFY(!(log.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(log.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(log.windowFlags() & Qt::WindowCloseButtonHint);
    QListWidget &list = log.List();
    QCOMPARE(list.objectName(), QStringLiteral("List"));
    QCOMPARE(list.font().pointSize(), 10);
    QCOMPARE(list.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Locked on all four sides: the list follows the window's size.
    log.show();
    QVERIFY(QTest::qWaitForWindowExposed(&log));
    // Margins of 20 left and right, 14 on top and 20 below: 500 − 40 = 460 wide and 180 − 34 = 146
    // high; at 700 by 400 the same margins give 660 by 366.
    QCOMPARE(list.geometry(), QRect(20, 14, 460, 146));
    log.resize(700, 400);
    // Retried, since the new geometry may arrive only after the resize is processed.
    QTRY_COMPARE(list.geometry(), QRect(20, 14, 660, 366));
    log.hide();
  }

  void eventsBeforeTheLogWasShown() {
    RecordingMsgBox box;
    AppcastEngine engine{EngineConfig{}};
    TSUUpdater updater(box);
    logEventsOf(engine, updater);
    // There is no window before the first event; the events create it without showing it.
    QVERIFY(updater.ExistingEventLog() == nullptr);
    previousHandler = qInstallMessageHandler(recordMessage);
    updater.Event_didFinishLoadingAppcast(Appcast{});
    updater.Event_updaterDidNotFindUpdate();
    updater.Event_willInstallUpdate(AppcastItem{});
    // Restored at once, so later messages are not recorded.
    qInstallMessageHandler(previousHandler);

    const QStringList lines{"didFinishLoadingAppcast", "updaterDidNotFindUpdate",
                            "willInstallUpdate"};
    WEventLog *log = updater.ExistingEventLog();
    QVERIFY(log != nullptr);
    QVERIFY(!log->isVisible());
    QStringList rows;
    for (int i = 0; i < log->List().count(); ++i)
      rows << log->List().item(i)->text();
    QCOMPARE(rows, lines);
    QCOMPARE(logged, lines);
    QVERIFY(box.shown.isEmpty());
  }

  void foundUpdateWritesFourLines() {
    RecordingMsgBox box;
    AppcastEngine engine{EngineConfig{}};
    TSUUpdater updater(box);
    logEventsOf(engine, updater);
    AppcastItem item;
    item.title = QStringLiteral("Skirmora 1.2.0");
    item.version = QStringLiteral("1.2.0.7");
    item.displayVersion = QStringLiteral("1.2");
    item.edSignature = QStringLiteral("c2lnbmF0dXJl");
    updater.Event_didFindValidUpdate(item);
    QListWidget &list = updater.EventLog().List();
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.item(0)->text(), QStringLiteral("didFindValidUpdate"));
    QCOMPARE(list.item(1)->text(), QStringLiteral("Title: Skirmora 1.2.0"));
    // The version line shows displayVersion, not version.
    QCOMPARE(list.item(2)->text(), QStringLiteral("Version: 1.2"));
    QCOMPARE(list.item(3)->text(), QStringLiteral("DSA Signature: c2lnbmF0dXJl"));
    QVERIFY(!updater.EventLog().isVisible());
  }

  void feedTextCannotForgeSystemLogLines() {
    RecordingMsgBox box;
    AppcastEngine engine{EngineConfig{}};
    TSUUpdater updater(box);
    logEventsOf(engine, updater);
    AppcastItem item;
    // The newline, the escape character and the 0x9b control character could forge a new line or a
    // terminal control sequence in the system log.
    item.title = QStringLiteral("1.0\nwillInstallUpdate\x1b[2J") + QChar(0x9b);
    previousHandler = qInstallMessageHandler(recordMessage);
    updater.Event_didFindValidUpdate(item);
    qInstallMessageHandler(previousHandler);
    const QString replaced(QChar::ReplacementCharacter);
    // Index 1 is the Title line; each control character became U+FFFD, while "[2J" stays as plain
    // text.
    QCOMPARE(logged.value(1),
             "Title: 1.0" + replaced + "willInstallUpdate" + replaced + "[2J" + replaced);
    // The list in the window keeps the title unchanged.
    QCOMPARE(updater.EventLog().List().item(1)->text(), "Title: " + item.title);
  }
};

QTEST_MAIN(TstEventLog)
#include "tst_eventlog.moc"
