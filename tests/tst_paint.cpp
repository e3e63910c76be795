#include "game/rules/FrameRecord.h"
#include "game/rules/Layout.h"
#include "game/rules/PaintPass.h"
#include "game/rules/Rules.h"
#include "support/GameScenes.h"
#include "support/TestEnvironment.h"

#include <QtTest>

namespace {
// Every draw and explosion of a pass, in order, as readable text.
QStringList pass(GameState &s) {
  FrameRecorder recorder;
  paintPass(s, recorder);
  static const char *const names[] = {"rocket", "bomb", "bomber", "explosion"};
  QStringList calls;
  for (const Drawn &d : recorder.frame)
    calls << QStringLiteral("%1 %2,%3").arg(QLatin1String(names[d.kind])).arg(d.x).arg(d.y);
  return calls;
}

QStringList calls(const char *text) {
  return QString::fromLatin1(text).split(QLatin1String("; "));
}

// Full size on a 2520 x 1400 canvas: rocket pad at (1260, 1445), bomber base
// height 144, hit distance 100, bomber radius 150. With the bomber at x 315
// the wave is at its crest: bomber y 194, a hanging bomb at 226.
GameState scene() {
  GameState s = Scenes::fullScale();
  s.PBombardierX = 315;
  s.BBX = 315;
  return s;
}

// The same scene with the bomber over the pad: bomber y 143 (one full wave
// on), a hanging bomb at 175.
GameState bomberOverThePad() {
  GameState s = scene();
  s.PBombardierX = 1260;
  s.BBX = 1260;
  return s;
}
} // namespace

// The paint pass: what it draws, in which order, and what each collision
// leaves behind.
class TestPaint : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void quietSceneDrawsRocketBombBomberInThatOrder() {
    GameState s = scene();
    QCOMPARE(pass(s), calls("rocket 1260,1445; bomb 315,226; bomber 315,194"));
    // The hanging bomb's height is kept for its release.
    QCOMPARE(s.BBY, 226);
    QCOMPARE(s.BBY0, 226);
    // Nothing collided, so the next pass is the same.
    QCOMPARE(pass(s), calls("rocket 1260,1445; bomb 315,226; bomber 315,194"));
  }

  void rocketMeetsHangingBomb() {
    GameState s = bomberOverThePad();
    s.Go = true;
    s.PRocketY = 240; // 65 below the bomb at 175
    QCOMPARE(pass(s), calls("rocket 1260,240; bomb 1260,175; explosion 1260,240"));
    QVERIFY(!s.RocketExists);
    QVERIFY(!s.BombardierExists); // the bomber goes down with its bomb
    QVERIFY(s.BombeNotLarged);
    // Neither bomb nor bomber nor rocket shows until something brings them
    // back; no second explosion.
    QCOMPARE(pass(s), QStringList());
    Rules::keyDown(s, {false, true});
    QCOMPARE(pass(s), calls("rocket 1260,1445; bomb 1260,175; bomber 1260,143"));
  }

  void rocketMeetsBomberWithHangingBomb_explodesAtTheBomb() {
    GameState s = bomberOverThePad();
    s.Go = true;
    s.PRocketY = 30; // 113 above the bomber, 145 above the bomb
    QCOMPARE(pass(s), calls("rocket 1260,30; bomb 1260,175; bomber 1260,143; explosion 1260,175"));
    QVERIFY(!s.RocketExists);
    QVERIFY(!s.BombardierExists);
    QVERIFY(s.BombeNotLarged);
  }

  void rocketMeetsBomberWithFallingBomb_explodesOnTheFallingBomb() {
    GameState s = bomberOverThePad();
    s.Go = true;
    s.PRocketY = 30;
    s.BombeNotLarged = false;
    s.BBY = 900;
    QCOMPARE(pass(s), calls("rocket 1260,30; bomb 1260,900; bomber 1260,143; explosion 1260,900"));
    QVERIFY(!s.RocketExists);
    QVERIFY(!s.BombardierExists);
    QVERIFY(!s.BombeNotLarged); // the bomb falls on
    QCOMPARE(pass(s), calls("bomb 1260,900"));
  }

  void rocketMeetsFallingBomb_explosionLiesUnderTheBomber() {
    GameState s = bomberOverThePad();
    s.Go = true;
    s.BombeNotLarged = false;
    s.PRocketY = 700;
    s.BBY = 650;
    QCOMPARE(pass(s), calls("rocket 1260,700; bomb 1260,650; explosion 1260,700; bomber 1260,143"));
    QVERIFY(!s.RocketExists);
    QVERIFY(s.BombardierExists);
    QVERIFY(s.BombeNotLarged);
    // Next pass: the bomber carries a new bomb.
    QCOMPARE(pass(s), calls("bomb 1260,175; bomber 1260,143"));
  }

  void noBomberHitInThePassThatDestroyedTheRocket() {
    // The rocket is within reach of the falling bomb and of the bomber.
    GameState s = bomberOverThePad();
    s.Go = true;
    s.BombeNotLarged = false;
    s.PRocketY = 200; // 57 below the bomber
    s.BBY = 260;
    QCOMPARE(pass(s), calls("rocket 1260,200; bomb 1260,260; explosion 1260,200; bomber 1260,143"));
    QVERIFY(s.BombardierExists);
    QVERIFY(!s.RocketExists);
  }

  void groundImpactBesideThePadDestroysTheStandingRocket() {
    GameState s = scene();
    s.BombeNotLarged = false;
    s.BBX = 1260 + 90; // 100.2 from the rocket's centre: the rocket-bomb test misses
    s.BBY = 1401;
    QCOMPARE(pass(s), calls("rocket 1260,1445; bomb 1350,1401; explosion 1350,1401; "
                            "bomber 315,194"));
    QVERIFY(!s.RocketExists);
    QVERIFY(s.BombeNotLarged);
    // The rocket stays away, the bomb hangs again under the bomber.
    QCOMPARE(pass(s), calls("bomb 1350,226; bomber 315,194"));
    Rules::rocketTick(s);
    QCOMPARE(pass(s), calls("bomb 1350,226; bomber 315,194"));
    // Until the rocket key puts a new one on the pad.
    Rules::keyDown(s, {false, true});
    QVERIFY(!s.Go);
    QCOMPARE(pass(s).first(), QStringLiteral("rocket 1260,1445"));
  }

  void bombHittingTheRocketNearTheGroundExplodesTwice() {
    // The rocket-bomb test fires, then the ground test still runs on the
    // falling bomb in the same pass.
    GameState s = scene();
    s.BombeNotLarged = false;
    s.BBX = 1260 + 50;
    s.BBY = 1401;
    QCOMPARE(pass(s), calls("rocket 1260,1445; bomb 1310,1401; explosion 1260,1445; "
                            "explosion 1310,1401; bomber 315,194"));
    QVERIFY(!s.RocketExists);
  }

  void groundImpactFarFromThePadSparesTheRocket() {
    GameState s = scene();
    s.BombeNotLarged = false;
    s.BBX = 315;
    s.BBY = 1405;
    QCOMPARE(pass(s), calls("rocket 1260,1445; bomb 315,1405; explosion 315,1405; "
                            "bomber 315,194"));
    QVERIFY(s.RocketExists);
  }

  void fallingBombIsNeverDrawnAboveTheBomberInPlay_data() {
    QTest::addColumn<bool>("bomber");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("bomber in play: drawn at the bomber's height")
        << true << calls("rocket 1260,1445; bomb 315,194; bomber 315,194");
    QTest::newRow("no bomber: drawn where it is")
        << false << calls("rocket 1260,1445; bomb 315,180");
  }
  void fallingBombIsNeverDrawnAboveTheBomberInPlay() {
    QFETCH(bool, bomber);
    GameState s = scene();
    s.BombeNotLarged = false;
    s.BombardierExists = bomber;
    s.BBY = 180; // the bomber sank faster than the bomb fell
    QTEST(pass(s), "expected");
    QCOMPARE(s.BBY, 180); // drawing higher or lower does not move it
  }

  void bomberGoneWhileItsBombHangs_bombNeitherShownNorHit() {
    GameState s = bomberOverThePad();
    s.BombardierExists = false;
    s.BBY = 175;
    s.Go = true;
    s.PRocketY = 240; // where the bomb would hang
    QCOMPARE(pass(s), calls("rocket 1260,240"));
    QVERIFY(s.RocketExists);
  }

  void passChangesOnlyWhatTheRulesChange() {
    GameState s = bomberOverThePad();
    s.Go = true;
    s.Time = 5;
    s.TimeB = 3;
    s.PRocketY = 30;
    const GameState before = s;
    pass(s);
    QCOMPARE(s.Go, before.Go);
    QCOMPARE(s.Time, before.Time);
    QCOMPARE(s.TimeB, before.TimeB);
    QCOMPARE(s.PRocketX, before.PRocketX);
    QCOMPARE(s.PRocketY, before.PRocketY);
    QCOMPARE(s.PBombardierX, before.PBombardierX);
    QCOMPARE(s.BBX, before.BBX);
    QCOMPARE(s.Phi0, before.Phi0);
  }
};

QTEST_GUILESS_MAIN(TestPaint)
#include "tst_paint.moc"
