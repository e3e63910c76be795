#include "game/MW.h"
#include "game/rules/Drawing.h"
#include "game/rules/Layout.h"
#include "game/rules/PaintPass.h"
#include "game/rules/Rules.h"
#include "platform/Resources.h"
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "support/TestEnvironment.h"

#include <QWindow>
#include <QtTest>

namespace {
// Always the same wave phase, so that a tick can be replayed on a copy.
int lowest(int lo, int) {
  return lo;
}

// A main window on the preset 1440 x 877 screen with its clocks running, the
// rocket climbing and the bomb falling, so that both clocks move the game.
struct Game {
  FakeDesktop fake;
  Resources resources{testResourcesFolder(), {}};
  LiveTexts live;
  MW w{resources, fake.screen, fake.sight, live.preferences, live.texts, &fake.sound, {{}, lowest}};

  Game() {
    w.Event_Open();
    w.show();
    w.setContentBounds(42, 0, 1440, 857);
  }
  GameState &s() { return w.state(); }
  bool clocksRunning() const { return w.Timer1().isActive() && w.TimerB().isActive(); }
  bool clocksStopped() const { return !w.Timer1().isActive() && !w.TimerB().isActive(); }
};

class NoDrawing final : public Drawing {
public:
  void rocket(int, int) override {}
  void bomb(int, int) override {}
  void bomber(int, int) override {}
  void explosion(int, int) override {}
};

// Covered: the window system says another window covers it whole.
enum class Away { Hidden, Minimised, Covered };
} // namespace

Q_DECLARE_METATYPE(Away)

class TestHiddenClocks : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void outOfSightTheGameStandsStillAndGoesOnFromWhereItWas_data() {
    QTest::addColumn<Away>("away");
    QTest::newRow("hidden") << Away::Hidden;
    QTest::newRow("minimised") << Away::Minimised;
    QTest::newRow("covered") << Away::Covered;
  }
  void outOfSightTheGameStandsStillAndGoesOnFromWhereItWas() {
    QFETCH(Away, away);
    Game g;
    QTRY_VERIFY(g.w.windowHandle() && g.w.windowHandle()->isExposed());
    QVERIFY(g.clocksRunning());
    g.w.Event_KeyDown(QStringLiteral("<"));
    g.w.Event_KeyDown(QStringLiteral("="));
    const int x = g.s().PBombardierX;
    QTRY_VERIFY(g.s().PBombardierX != x && g.s().Time > 0 && g.s().TimeB > 0);

    if (away == Away::Hidden)
      g.w.hide();
    else if (away == Away::Minimised)
      g.w.showMinimized();
    else
      g.fake.sight.setCovered(*g.w.windowHandle(), true);
    QTRY_VERIFY(g.clocksStopped());
    // The last tick's pass, if the toolkit still draws one.
    QCoreApplication::processEvents();
    const GameState before = g.s();

    int ticks = 0;
    QObject watch;
    for (QTimer *t : {&g.w.Timer1(), &g.w.TimerB()})
      connect(t, &QTimer::timeout, &watch, [&ticks] { ++ticks; });
    QTest::qWait(4 * MWLayout::TickMs);
    QCOMPARE(ticks, 0);
    QVERIFY(g.s() == before);
    QVERIFY(g.clocksStopped());

    // The state at the first tick after the return, seen right after that
    // tick's rule ran.
    const QTimer *first = nullptr;
    GameState atFirstTick;
    for (QTimer *t : {&g.w.Timer1(), &g.w.TimerB()}) {
      connect(t, &QTimer::timeout, &watch, [&, t] {
        if (!first) {
          first = t;
          atFirstTick = g.s();
        }
      });
    }
    if (away == Away::Hidden)
      g.w.show();
    else if (away == Away::Minimised)
      g.w.showNormal();
    else
      g.fake.sight.setCovered(*g.w.windowHandle(), false);
    QTRY_VERIFY(first);
    QVERIFY(g.clocksRunning());

    // As if no time had passed: a restore lays the canvas out again, as it
    // does straight after a minimise; the pass drawn when the window shows
    // again changes nothing that the pass before it had not changed already.
    GameState expected = before;
    if (away == Away::Minimised)
      Layout::resetPositions(expected, expected.W, expected.H);
    NoDrawing nothing;
    paintPass(expected, nothing);
    if (first == &g.w.Timer1())
      Rules::rocketTick(expected);
    else
      Rules::bomberTick(expected, lowest);
    QVERIFY(atFirstTick == expected);
  }

  void clocksStoppedOnPurposeStayStoppedWhenTheWindowShowsAgain() {
    Game g;
    QTRY_VERIFY(g.w.windowHandle() && g.w.windowHandle()->isExposed());
    g.w.Timer1().stop();
    g.w.hide();
    QTRY_VERIFY(g.clocksStopped());
    g.w.show();
    QTRY_VERIFY(g.w.TimerB().isActive());
    QVERIFY(!g.w.Timer1().isActive());
  }

  void theWindowIsFollowedByTheWindowSystemOnceShown() {
    Game g;
    QTRY_VERIFY(g.w.windowHandle() && g.w.windowHandle()->isExposed());
    QVERIFY(g.fake.sight.followed.contains(g.w.windowHandle()));
  }

  void anotherWindowCoveredLeavesTheClocksRunning() {
    Game g;
    QTRY_VERIFY(g.w.windowHandle() && g.w.windowHandle()->isExposed());
    QWindow other;
    g.fake.sight.setCovered(other, true);
    QCoreApplication::processEvents();
    QVERIFY(g.clocksRunning());
  }

  void aWindowNotYetShownKeepsItsClocksRunning() {
    // The clocks tick from the window's creation, before any exposure.
    Game g;
    g.w.hide();
    QCoreApplication::processEvents();
    QVERIFY(g.clocksRunning());
  }
};

QTEST_MAIN(TestHiddenClocks)
#include "tst_hiddenclocks.moc"
