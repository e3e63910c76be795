/*
 * Drives the Rules functions directly on a GameState built by Scenes::halfScale or fullScale.
 * rocketTick and bomberTick advance one tick of flight, and keyDown applies a key press. bomberY
 * and hangingBombUpdate place the bomber and its bomb on a wave. rocketBombTest, rocketBomberTest
 * and groundTest detect hits, clear Exists flags and record explosions in a FrameRecorder. Chance
 * enters only as a Rules::RandomInt callable, so each crossing's phase is known in advance.
 */
#include "game/rules/FrameRecord.h"
#include "game/rules/Layout.h"
#include "game/rules/Rules.h"
#include "support/GameScenes.h"
#include "support/TestEnvironment.h"

#include <QtTest>

#include <cmath>

namespace {
// The callable ignores its range and returns value every time; when asked is given, it also
// records each (lo, hi) pair, so a test can count draws and check their range.
Rules::RandomInt fixedRandom(int value, QList<QPair<int, int>> *asked = nullptr) {
  return [value, asked](int lo, int hi) {
    if (asked)
      asked->append({lo, hi});
    return value;
  };
}

// Where the explosions of what a test drew were.
QList<QPoint> explosions(const FrameRecorder &log) {
  QList<QPoint> at;
  // Keeps only Explosion records, in the order they were drawn.
  for (const Drawn &d : log.frame)
    if (d.kind == Drawn::Explosion)
      at.append({d.x, d.y});
  return at;
}
} // namespace

// The flight laws, the keys and the collision tests, on the bare state.
class TestRules : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void theWorkedSceneStartsWhereTheLayoutPutsIt() {
    const GameState s = Scenes::halfScale();
    QCOMPARE(s.Bottom, 839);
    QCOMPARE(s.PRocketY, 839);
    QCOMPARE(s.PBombardierX, 75);
    QCOMPARE(s.PBombardierY, 122);
    QCOMPARE(s.BBY, 106);
  }

  void rocketClimbsWithConstantAcceleration_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("climbing");
    // The rows fit y = 839 - 0.4·t² truncated toward zero: tick 1 gives 838.6 and so 838, and tick
    // 10 gives 839 - 40 = 799.
    QTest::newRow("first tick") << 1 << 838 << true;
    QTest::newRow("second tick") << 2 << 837 << true; // 839 - 1.6
    QTest::newRow("tenth tick") << 10 << 799 << true;
    QTest::newRow("46th: -7.4 truncates toward zero") << 46 << -7 << true;
    // At tick 47, 0.4·2209 = 883.6 takes y to -44.6, past the top, so the rocket goes back to
    // Bottom with Go false and Time reset to 0.
    QTest::newRow("47th: past the top, back on the pad") << 47 << 839 << false;
    QTest::newRow("stays on the pad afterwards") << 60 << 839 << false;
  }
  void rocketClimbsWithConstantAcceleration() {
    QFETCH(int, ticks);
    QFETCH(int, y);
    QFETCH(bool, climbing);
    GameState s = Scenes::halfScale();
    s.Go = true;
    for (int i = 0; i < ticks; ++i)
      Rules::rocketTick(s);
    QCOMPARE(s.PRocketY, y);
    QCOMPARE(s.Go, climbing);
    if (!climbing)
      QCOMPARE(s.Time, 0.0);
  }

  // With Go left false, rocketTick neither moves the rocket nor advances Time.
  void aRocketOnItsPadDoesNotMove() {
    GameState s = Scenes::halfScale();
    for (int i = 0; i < 5; ++i)
      Rules::rocketTick(s);
    QCOMPARE(s.PRocketY, 839);
    QCOMPARE(s.Time, 0.0);
  }

  // A destroyed rocket keeps its climb clock running, so it comes back only when that climb would
  // end, here on tick 47.
  void aDestroyedClimbingRocketReturnsToItsPadPastTheTop() {
    GameState s = Scenes::halfScale();
    s.Go = true;
    s.RocketExists = false;
    for (int i = 0; i < 46; ++i)
      Rules::rocketTick(s);
    QVERIFY(!s.RocketExists); // still climbing unseen
    Rules::rocketTick(s);
    QVERIFY(s.RocketExists);
    QVERIFY(!s.Go);
    QCOMPARE(s.PRocketY, s.Bottom);
  }

  // The rows fit x = 75 + 12·n. Tick 104 gives 1323, still within 1325, and tick 105 gives 1335,
  // which wraps to 75 and starts a new crossing.
  void bomberCrossesAndWraps_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("newCrossing");
    QTest::newRow("1") << 1 << 87 << false;
    QTest::newRow("2") << 2 << 99 << false;
    QTest::newRow("3") << 3 << 111 << false;
    QTest::newRow("104th: 1323 is kept") << 104 << 1323 << false;
    QTest::newRow("105th: 1335 > 1325 wraps") << 105 << 75 << true;
    QTest::newRow("106th: on the new crossing") << 106 << 87 << true;
  }
  void bomberCrossesAndWraps() {
    QFETCH(int, ticks);
    QFETCH(int, x);
    QFETCH(bool, newCrossing);
    GameState s = Scenes::halfScale();
    // Starting destroyed shows that the wrap itself brings the bomber back: BombardierExists turns
    // true only from tick 105.
    s.BombardierExists = false; // a destroyed bomber comes back at the wrap
    QList<QPair<int, int>> asked;
    for (int i = 0; i < ticks; ++i)
      Rules::bomberTick(s, fixedRandom(37, &asked));
    QCOMPARE(s.PBombardierX, x);
    QCOMPARE(s.BBX, x);
    QCOMPARE(s.BombardierExists, newCrossing);
    // Exactly one draw happens per wrap, over (0, 180), and it is taken as degrees: 37 becomes
    // 37·3.14159265/180 radians in Phi0.
    QCOMPARE(asked.size(), newCrossing ? 1 : 0);
    if (newCrossing) {
      QCOMPARE(asked.first(), qMakePair(0, 180));
      QCOMPARE(s.Phi0, 37 * 3.14159265 / 180);
    } else {
      QCOMPARE(s.Phi0, 0.0);
    }
  }

  void everyNewCrossingDrawsAFreshPhase() {
    GameState s = Scenes::halfScale();
    int draw = 0;
    // Draw n returns (50·n) mod 181, so the first wrap (tick 105) gives 50 degrees and the second
    // (tick 210) gives 100.
    const Rules::RandomInt sequence = [&draw](int, int hi) { return (++draw * 50) % (hi + 1); };
    for (int i = 0; i < 105; ++i)
      Rules::bomberTick(s, sequence);
    QCOMPARE(s.Phi0, 50 * 3.14159265 / 180);
    for (int i = 0; i < 105; ++i)
      Rules::bomberTick(s, sequence);
    QCOMPARE(s.Phi0, 100 * 3.14159265 / 180);
  }

  void releasedBombFalls_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("drop");
    // The fall fits 0.4·t² truncated: 0.4 gives 0, 1.6 gives 1, 10 and 40 stay whole.
    QTest::newRow("first tick: 0.4 truncates to nothing") << 1 << 0;
    QTest::newRow("second tick") << 2 << 1;
    QTest::newRow("fifth tick") << 5 << 10;
    QTest::newRow("tenth tick") << 10 << 40;
  }
  void releasedBombFalls() {
    QFETCH(int, ticks);
    QFETCH(int, drop);
    GameState s = Scenes::halfScale();
    // BBY0 is the height the fall is measured from, so both are set to 130 before release.
    s.BBY0 = 130;
    s.BBY = 130;
    QVERIFY(Rules::keyDown(s, {true, false}));
    for (int i = 0; i < ticks; ++i)
      Rules::bomberTick(s, fixedRandom(0));
    // TimeB counts ticks since release, and the falling bomb keeps the bomber's x.
    QCOMPARE(s.TimeB, ticks);
    QCOMPARE(s.BBY, 130 + drop);
    QCOMPARE(s.BBX, s.PBombardierX);
  }

  // A bomb still hanging is not placed by bomberTick: its BBY and TimeB stay untouched.
  void aHangingBombStaysPutOnBomberTicks() {
    GameState s = Scenes::halfScale();
    s.BBY = 140;
    Rules::bomberTick(s, fixedRandom(0));
    QCOMPARE(s.BBY, 140);
    QCOMPARE(s.TimeB, 0);
  }

  // Flags before, which keys the press matched, flags after.
  void keys_data() {
    // The rows show the rules. The rocket key toggles Go, sends the rocket back to Bottom with
    // Time 0, and restores both rocket and bomber. The bomb key acts only on a hanging bomb under
    // a living bomber. changed is true only when one of them acted.
    QTest::addColumn<bool>("go");
    QTest::addColumn<bool>("rocket");
    QTest::addColumn<bool>("bomber");
    QTest::addColumn<bool>("hanging");
    QTest::addColumn<bool>("bombKey");
    QTest::addColumn<bool>("rocketKey");
    QTest::addColumn<bool>("goAfter");
    QTest::addColumn<bool>("rocketAfter");
    QTest::addColumn<bool>("bomberAfter");
    QTest::addColumn<bool>("hangingAfter");
    QTest::addColumn<bool>("changed");

    QTest::newRow("rocket key launches a rocket on its pad")
        << false << true << true << true << false << true << true << true << true << true << true;
    QTest::newRow("rocket key in flight recalls it to the pad")
        << true << true << true << true << false << true << false << true << true << true << true;
    QTest::newRow("rocket key while destroyed: new rocket on the pad, bomber back")
        << true << false << false << true << false << true << false << true << true << true << true;
    QTest::newRow("rocket key brings a destroyed bomber back")
        << false << true << false << true << false << true << true << true << true << true << true;
    QTest::newRow("bomb key releases the hanging bomb")
        << false << true << true << true << true << false << false << true << true << false << true;
    QTest::newRow("bomb key while the bomb falls does nothing")
        << false << true << true << false << true << false << false << true << true << false
        << false;
    QTest::newRow("bomb key without a bomber does nothing")
        << false << true << false << true << true << false << false << true << false << true
        << false;
    QTest::newRow("one key for both: releases, then launches")
        << false << true << true << true << true << true << true << true << true << false << true;
    // The bomb check comes first, so the bomber the rocket key brings back
    // does not drop its bomb on the same press.
    QTest::newRow("one key for both, no bomber: launches only, bomb stays")
        << false << true << false << true << true << true << true << true << true << true << true;
    QTest::newRow("other key does nothing")
        << true << true << true << true << false << false << true << true << true << true << false;
  }
  void keys() {
    QFETCH(bool, go);
    QFETCH(bool, rocket);
    QFETCH(bool, bomber);
    QFETCH(bool, hanging);
    QFETCH(bool, bombKey);
    QFETCH(bool, rocketKey);
    GameState s = Scenes::halfScale();
    s.Go = go;
    // A mid-flight Time and height let the rocket key's reset to Time 0 and Bottom be seen.
    s.Time = go ? 12.0 : 0.0;
    s.PRocketY = go ? 781 : s.Bottom;
    s.RocketExists = rocket;
    s.BombardierExists = bomber;
    s.BombeNotLarged = hanging;
    // TimeB starts at 7, so a change to 0 can only come from a release on this press.
    s.TimeB = 7;
    const GameState before = s;

    const bool changed = Rules::keyDown(s, {bombKey, rocketKey});

    QTEST(changed, "changed");
    QTEST(s.Go, "goAfter");
    QTEST(s.RocketExists, "rocketAfter");
    QTEST(s.BombardierExists, "bomberAfter");
    QTEST(s.BombeNotLarged, "hangingAfter");
    if (rocketKey) {
      QCOMPARE(s.Time, 0.0);
      QCOMPARE(s.PRocketY, s.Bottom);
    } else {
      QCOMPARE(s.Time, before.Time);
      QCOMPARE(s.PRocketY, before.PRocketY);
    }
    QCOMPARE(s.TimeB, before.BombeNotLarged && !s.BombeNotLarged ? 0 : 7);
  }

  void bomberRidesItsWave_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("phi0");
    QTest::addColumn<int>("y");
    QTest::newRow("start of the crossing") << 150 << 0.0 << 178;
    // The rows fit y = 144 + 50·sin(2π·x/1260 + Phi0) truncated: x = 150 gives 144 + 50·0.68 =
    // 178, and x = 315 is a quarter wave, giving 194.
    QTest::newRow("crest") << 315 << 0.0 << 194;
    QTest::newRow("trough") << 945 << 0.0 << 94;
    // sin of the 8-digit 2 pi is a hair below zero: 143.9999996 truncates.
    QTest::newRow("one wave on, truncated") << 1260 << 0.0 << 143;
    QTest::newRow("phase of 90 degrees") << 0 << 3.14159265 / 2 << 194;
  }
  void bomberRidesItsWave() {
    QFETCH(int, x);
    QFETCH(double, phi0);
    GameState s = Scenes::fullScale();
    s.PBombardierX = x;
    s.Phi0 = phi0;
    QTEST(Rules::bomberY(s), "y");
  }

  void hangingBombHangsOneBombHeightBelowTheRealBomberHeight() {
    GameState s = Scenes::fullScale();
    s.PBombardierX = 1260; // real height 143.9999996
    // BBY0 receives the same value as BBY, so a later release falls from the hanging height.
    Rules::hangingBombUpdate(s);
    QCOMPARE(s.BBY, 175); // 175.9999996, truncated once
    QCOMPARE(s.BBY0, 175);
  }

  void distanceSumsIntegerSquares() {
    QCOMPARE(Rules::distance(0, 0, 60, 80), 100.0);
    // Coordinates of ±30000 make the squares sum to 7.2e9, beyond the int range, yet the result
    // must equal the exact square root.
    QCOMPARE(Rules::distance(-30000, -30000, 30000, 30000), std::sqrt(7.2e9));
  }

  // Rocket at (1260, 1000); the bomb placed at an offset from it.
  void rocketBombTestIsStrict_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("hanging");
    QTest::addColumn<bool>("fires");
    // The hit is strict at 100: (60, 80) is exactly 100 and misses, while (60, 79) is √9841 ≈ 99.2
    // and hits.
    QTest::newRow("exactly 100 away") << 60 << 80 << true << false;
    QTest::newRow("99.2 away") << 60 << 79 << true << true;
    QTest::newRow("falling, exactly 100 away") << 0 << 100 << false << false;
    QTest::newRow("falling, 99 away") << 0 << -99 << false << true;
  }
  void rocketBombTestIsStrict() {
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, hanging);
    QFETCH(bool, fires);
    GameState s = Scenes::fullScale();
    s.PRocketY = 1000;
    s.BBX = s.PRocketX + dx;
    s.BBY = 1000 + dy;
    s.BombeNotLarged = hanging;
    FrameRecorder log;
    QCOMPARE(Rules::rocketBombTest(s, log, hanging), fires);
    QCOMPARE(explosions(log).size(), fires ? 1 : 0);
    QCOMPARE(s.RocketExists, !fires);
    // A hit leaves the bomb hanging again, whether it was falling or not.
    QVERIFY(s.BombeNotLarged == (hanging || fires));
    // Only a hanging bomb takes its bomber down with it.
    QCOMPARE(s.BombardierExists, !(fires && hanging));
    if (fires)
      QCOMPARE(explosions(log).first(), QPoint(s.PRocketX, 1000));
  }

  // A destroyed rocket triggers neither test, even when the bomb or bomber sits exactly on it.
  void aDestroyedRocketHitsNothing() {
    GameState s = Scenes::fullScale();
    s.RocketExists = false;
    s.BBX = s.PRocketX;
    s.BBY = s.PRocketY;
    FrameRecorder log;
    QVERIFY(!Rules::rocketBombTest(s, log, false));
    s.PBombardierX = s.PRocketX;
    QVERIFY(!Rules::rocketBomberTest(s, log, s.PRocketY));
    QVERIFY(explosions(log).isEmpty());
  }

  // Canvas 1400 high; rocket on its pad at 1445; hit distance 100.
  void groundTest_data() {
    QTest::addColumn<int>("bombY");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("rocketLift");
    QTest::addColumn<bool>("explodes");
    QTest::addColumn<bool>("rocketSurvives");
    QTest::newRow("on the bottom edge: not yet") << 1400 << 500 << 0 << false << true;
    QTest::newRow("past the edge, far from the pad") << 1401 << 500 << 0 << true << true;
    // The bomb's own distance is not what counts: at dx 99 the bomb at 1401 is about 108 from the
    // rocket at 1445, yet the rocket is lost. The rows compare 99 against 100 along one axis from
    // the pad, strictly.
    QTest::newRow("beside the pad") << 1401 << 99 << 0 << true << false;
    QTest::newRow("beside the pad, other side") << 1401 << -99 << 0 << true << false;
    QTest::newRow("exactly 100 to the side") << 1401 << 100 << 0 << true << true;
    QTest::newRow("rocket 99 up") << 1401 << 0 << 99 << true << false;
    QTest::newRow("rocket 100 up") << 1401 << 0 << 100 << true << true;
  }
  void groundTest() {
    QFETCH(int, bombY);
    QFETCH(int, dx);
    QFETCH(int, rocketLift);
    QFETCH(bool, explodes);
    GameState s = Scenes::fullScale();
    s.BombeNotLarged = false;
    s.BBX = s.PRocketX + dx;
    s.BBY = bombY;
    s.PRocketY = s.Bottom - rocketLift;
    FrameRecorder log;
    QCOMPARE(Rules::groundTest(s, log), explodes);
    QTEST(s.RocketExists, "rocketSurvives");
    // An explosion on the ground re-hangs the bomb; no explosion leaves it falling.
    QCOMPARE(s.BombeNotLarged, explodes);
    if (explodes)
      QCOMPARE(explosions(log), QList<QPoint>{QPoint(s.BBX, bombY)});
  }

  void rocketBomberTestUsesHalfTheBomberWidthAsRadius_data() {
    QTest::addColumn<int>("bomberWidth");
    QTest::addColumn<int>("gap");
    QTest::addColumn<bool>("fires");
    // The radius is half the width, without integer division: 151 gives 75.5, so a gap of 75 hits,
    // while 150 gives 75, which a gap of 75 does not beat.
    QTest::newRow("150 wide, 75 away") << 150 << 75 << false;
    QTest::newRow("150 wide, 74 away") << 150 << 74 << true;
    QTest::newRow("151 wide, 75 away: radius 75.5") << 151 << 75 << true;
  }
  void rocketBomberTestUsesHalfTheBomberWidthAsRadius() {
    QFETCH(int, bomberWidth);
    QFETCH(int, gap);
    QFETCH(bool, fires);
    GameState s = Scenes::halfScale();
    s.Bombardier.w = bomberWidth;
    s.PRocketY = 400;
    s.PBombardierX = s.PRocketX;
    s.BBX = s.PRocketX;
    s.BBY = 700;
    FrameRecorder log;
    // The rocket and bomber share an x, so the bomber's y passed here makes their distance exactly
    // the gap.
    QCOMPARE(Rules::rocketBomberTest(s, log, 400 - gap), fires);
    QCOMPARE(s.RocketExists, !fires);
    QCOMPARE(s.BombardierExists, !fires);
    if (fires)
      QCOMPARE(explosions(log), QList<QPoint>{QPoint(s.PRocketX, 700)}); // at the bomb
  }
};

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
