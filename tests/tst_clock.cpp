/*
 * Checks the two kinds of clock timers: QtClock ones fire on real time, while ManualClock ones
 * fire only inside advance, each at the instant of its deadline. Every timer comes from
 * clock.timer(owner), which makes it a child of owner. The manual cases check that a timer counts
 * from its start, that stop silences it, that timers crossing one advance fire in deadline order,
 * and that a timer deleted with its owner is left out.
 */
#include "platform/QtClock.h"
#include "support/FakeDesktop.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Short enough for the suite, long enough to tell from no wait at all.
constexpr int RealInterval = 50;
} // namespace

// The timers of the desktop's clock: the real ones run on real time, the
// tests' ones only as far as a test lets the time go.
class TestClock : public QObject {
  Q_OBJECT

private slots:
  void aRealSingleShotRunsOutOnceAfterItsInterval() {
    QtClock clock;
    QObject owner;
    ClockTimer *t = clock.timer(&owner);
    QCOMPARE(t->parent(), &owner);
    QVERIFY(!t->isActive());
    t->setInterval(RealInterval);
    t->setSingleShot(true);
    QCOMPARE(t->interval(), RealInterval);
    QVERIFY(t->isSingleShot());
    QSignalSpy fired(t, &ClockTimer::timeout);
    QElapsedTimer elapsed;
    elapsed.start();
    t->start();
    QVERIFY(t->isActive());
    QVERIFY(fired.wait(5000));
    // Allows 5 ms of slack in the measured wait.
    QVERIFY(elapsed.elapsed() >= RealInterval - 5);
    QVERIFY(!t->isActive());
    // Waiting two more intervals shows the single shot does not fire again.
    QTest::qWait(2 * RealInterval);
    QCOMPARE(fired.count(), 1);
  }

  void aStoppedRealTimerStaysSilent() {
    QtClock clock;
    QObject owner;
    ClockTimer *t = clock.timer(&owner);
    t->setInterval(RealInterval);
    QSignalSpy fired(t, &ClockTimer::timeout);
    t->start();
    t->stop();
    QVERIFY(!t->isActive());
    QTest::qWait(2 * RealInterval);
    QCOMPARE(fired.count(), 0);
  }

  void aManualTimerRunsOutOnlyWhenItsTimeIsLetPass_data() {
    QTest::addColumn<bool>("singleShot");
    // Started at 500 with a 2000 ms interval, the deadlines fall at 2500 and 4500, both before
    // 5500: a repeating timer fires twice by then, a single shot once.
    QTest::addColumn<int>("firesIn5000");
    QTest::newRow("single shot") << true << 1;
    QTest::newRow("repeating") << false << 2;
  }
  void aManualTimerRunsOutOnlyWhenItsTimeIsLetPass() {
    QFETCH(bool, singleShot);
    QFETCH(int, firesIn5000);
    ManualClock clock;
    QObject owner;
    ClockTimer *t = clock.timer(&owner);
    t->setInterval(2000);
    t->setSingleShot(singleShot);
    QSignalSpy fired(t, &ClockTimer::timeout);
    QList<qint64> at;
    connect(t, &ClockTimer::timeout, this, [&] { at << clock.now(); });

    // Time passed before start is not counted, so the deadline is 500 + 2000 = 2500.
    clock.advance(500);
    QCOMPARE(fired.count(), 0); // not started
    t->start();
    clock.advance(1999);
    QCOMPARE(fired.count(), 0);
    QVERIFY(t->isActive());
    clock.advance(1);
    QCOMPARE(fired.count(), 1);
    QCOMPARE(at, QList<qint64>{2500});
    QCOMPARE(t->isActive(), !singleShot);
    clock.advance(3000);
    QCOMPARE(fired.count(), firesIn5000);
    QCOMPARE(clock.now(), 5500);

    t->stop();
    clock.advance(10000);
    QCOMPARE(fired.count(), firesIn5000);
  }

  void timersRunOutInTheOrderOfTheirDeadlines() {
    ManualClock clock;
    QObject owner;
    QStringList order;
    for (const auto &[name, ms] : {std::pair{"late", 300}, std::pair{"early", 100}}) {
      ClockTimer *t = clock.timer(&owner);
      t->setInterval(ms);
      t->setSingleShot(true);
      // The name is copied into n because the loop's binding ends with each pass.
      connect(t, &ClockTimer::timeout, this, [&order, &clock, n = QString::fromLatin1(name)] {
        order << n + QLatin1Char('@') + QString::number(clock.now());
      });
      t->start();
    }
    // One advance crosses both deadlines, yet each timeout sees now() at its own deadline, 100
    // then 300.
    clock.advance(1000);
    QCOMPARE(order, QStringList({QStringLiteral("early@100"), QStringLiteral("late@300")}));
  }

  void aTimerGoneWithItsOwnerIsForgotten() {
    ManualClock clock;
    auto owner = std::make_unique<QObject>();
    ClockTimer *t = clock.timer(owner.get());
    t->setInterval(10);
    t->start();
    owner.reset();
    // The check is only that advance reaches 100 with the timer already deleted along with its
    // owner.
    clock.advance(100);
    QCOMPARE(clock.now(), 100);
  }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
