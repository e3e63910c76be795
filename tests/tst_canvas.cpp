#include "game/Canvas.h"
#include "game/MW.h"
#include "game/rules/Layout.h"
#include "game/rules/Rules.h"
#include "platform/Resources.h"
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "support/TestEnvironment.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QtTest>

namespace {
// A main window on the preset 1440 x 877 screen (Ratio 0.5625), its canvas
// 1400 x 817, clocks stopped so that the test drives every tick.
struct Game {
  FakeDesktop fake;
  Resources resources{testResourcesFolder(), {}};
  // The preferences the window reads its keys in, and the wave's phase
  // source.
  LiveTexts live;
  Rules::RandomInt random;
  MW w{resources, fake.screen, fake.sight, live.preferences, live.texts, &fake.sound, hooks()};

  Game() {
    w.Event_Open();
    w.show();
    w.setContentBounds(42, 0, 1440, 857);
    w.Timer1().stop();
    w.TimerB().stop();
  }
  MW::Hooks hooks() {
    MW::Hooks h;
    h.random = [this](int lo, int hi) {
      return random ? random(lo, hi)
                    : static_cast<int>(QRandomGenerator::global()->bounded(lo, hi + 1));
    };
    return h;
  }
  GameState &s() { return w.state(); }
  QImage render() { return w.Cnvs().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QImage backdrop() const { return w.BckPict().convertToFormat(QImage::Format_RGB32); }
};

QRect centred(QPoint at, QSize size) {
  return QRect(QPoint(at.x() - size.width() / 2, at.y() - size.height() / 2), size);
}

// Pixels that differ from the backdrop, outside all the given rectangles, and
// inside each of them.
struct Differences {
  int outside = 0;
  QList<int> inside;
};

Differences compare(const QImage &shot, const QImage &backdrop, const QList<QRect> &rects) {
  Differences d;
  d.inside.resize(rects.size());
  for (int y = 0; y < shot.height(); ++y) {
    const auto *a = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
    const auto *b = reinterpret_cast<const QRgb *>(backdrop.constScanLine(y));
    for (int x = 0; x < shot.width(); ++x) {
      if (a[x] == b[x])
        continue;
      bool covered = false;
      for (int i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(x, y)) {
          ++d.inside[i];
          covered = true;
        }
      }
      if (!covered)
        ++d.outside;
    }
  }
  return d;
}
} // namespace

// The real canvas, rendered offscreen: the sprites land where the rules put
// them, explosions flash with their sound, and the keys reach the game.
class TestCanvas : public QObject {
  Q_OBJECT
  TestEnvironment env;

private slots:
  void spritesScaledForTheScreen() {
    Game g;
    QCOMPARE(g.s().Ratio, 0.5625);
    const QPixmap &rocket = g.resources.picture(QStringLiteral("Rocket.png"));
    QCOMPARE(g.w.Fusee().size(),
             QSize(int(rocket.width() * 0.5625), int(rocket.height() * 0.5625)));
    QCOMPARE(g.w.Bombardier().size(), QSize(168, 50));
    QCOMPARE(g.w.Bombe().size(), QSize(73, 18));
    QCOMPARE(g.w.PixBomb().size(), QSize(36, 9)); // drawn at half size
    QCOMPARE(g.w.Explo().size(), QSize(512, 512));
    QCOMPARE(g.w.Cnvs().size(), QSize(1400, 817));
  }

  void spritesAreDrawnCentredOnTheirPoints() {
    Game g;
    GameState &s = g.s();
    s.Go = true;
    s.PRocketY = 400;
    s.PBombardierX = 300;
    s.BBX = 300;
    s.BombeNotLarged = false; // falling, well below the bomber
    s.BBY = 600;
    const int bomberY = Rules::bomberY(s);
    QVERIFY(bomberY > 100 && bomberY < 200);

    const QImage shot = g.render();
    QCOMPARE(shot.size(), QSize(1400, 817));
    const QList<QRect> rects{centred({700, 400}, g.w.Fusee().size()),
                             centred({300, 600}, g.w.PixBomb().size()),
                             centred({300, bomberY}, g.w.Bombardier().size())};
    const Differences d = compare(shot, g.backdrop(), rects);
    QCOMPARE(d.outside, 0);
    for (int i = 0; i < rects.size(); ++i)
      QVERIFY2(d.inside[i] > rects[i].width() * rects[i].height() / 5,
               qPrintable(QStringLiteral("sprite %1: %2 pixels").arg(i).arg(d.inside[i])));
    QVERIFY(g.fake.sound.played.isEmpty());
  }

  void hangingBombSitsUnderTheBomber() {
    Game g;
    GameState &s = g.s();
    s.PBombardierX = 500;
    s.BBX = 500;
    const QImage shot = g.render();
    const int bomberY = Rules::bomberY(s);
    QCOMPARE(s.BBY, Layout::trunc(Rules::bomberHeight(s) + 18));
    const QList<QRect> rects{centred({500, s.BBY}, g.w.PixBomb().size()),
                             centred({500, bomberY}, g.w.Bombardier().size()),
                             centred({700, s.Bottom}, g.w.Fusee().size())};
    const Differences d = compare(shot, g.backdrop(), rects);
    QCOMPARE(d.outside, 0);
    QVERIFY(d.inside[0] > 0);
    QVERIFY(d.inside[1] > 0);
  }

  void explosionFlashesForOnePassWithItsSound() {
    Game g;
    GameState &s = g.s();
    // The rocket just above the bomber: within the bomber's reach, beyond the
    // hanging bomb's.
    s.PBombardierX = 700;
    s.BBX = 700;
    s.Go = true;
    s.PRocketY = Rules::bomberY(s) - 70;
    const QImage first = g.render();
    QVERIFY(!s.RocketExists);
    QVERIFY(!s.BombardierExists);
    const QRect explosion = centred({700, s.BBY}, g.w.Explo().size()).intersected(first.rect());
    const Differences d = compare(first, g.backdrop(), {explosion});
    QCOMPARE(d.outside, 0);
    QVERIFY(d.inside[0] > explosion.width() * explosion.height() / 10);
    QCOMPARE(g.fake.sound.played, QStringList{g.resources.path(QStringLiteral("explosion.mp3"))});

    // The next pass shows the bare landscape, silently.
    QCOMPARE(g.render(), g.backdrop());
    QCOMPARE(g.fake.sound.played.size(), 1);
  }

  void twoExplosionsInOnePassPlayTheSoundTwice() {
    Game g;
    GameState &s = g.s();
    s.BombeNotLarged = false;
    s.BBX = s.PRocketX + 20;
    s.BBY = s.H + 1;
    g.render();
    QCOMPARE(g.fake.sound.played.size(), 2);
    QVERIFY(!s.RocketExists);
  }

  // The whole canvas at every tick and key, or only where something changed:
  // a launch leaves the rocket where it stood until its first tick.
  void ticksAndKeysRequestARepaint_data() {
    QTest::addColumn<bool>("regionRepaint");
    QTest::addColumn<QList<int>>("paints");
    QTest::newRow("whole canvas") << false << QList<int>{1, 2, 3, 4};
    QTest::newRow("changed region") << true << QList<int>{1, 1, 1, 2};
  }
  void ticksAndKeysRequestARepaint() {
    QFETCH(bool, regionRepaint);
    QFETCH(QList<int>, paints);
    Game g;
    g.w.setRegionRepaint(regionRepaint);
    QVERIFY(QTest::qWaitForWindowExposed(&g.w));
    QCoreApplication::processEvents();
    int count = 0;
    struct Counter : QObject {
      int &n;
      explicit Counter(int &n) : n(n) {}
      bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
          ++n;
        return false;
      }
    } counter(count);
    g.w.Cnvs().installEventFilter(&counter);

    QList<int> seen;
    g.w.TimerB_Action(); // the bomber moves
    QCoreApplication::processEvents();
    seen << count;
    g.w.Timer1_Action(); // the rocket stands still
    QCoreApplication::processEvents();
    seen << count;
    QVERIFY(!g.w.Event_KeyDown(QStringLiteral("=")));
    QCoreApplication::processEvents();
    seen << count;
    g.w.Timer1_Action(); // now it climbs
    QCoreApplication::processEvents();
    seen << count;
    QCOMPARE(seen, paints);
    QVERIFY(g.s().Go);
  }

  // The sound is loaded by the first game key, before any explosion can
  // come, and by nothing else: not the clocks, not another key.
  void theFirstGameKeyLoadsTheSound_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("rocket") << QStringLiteral("=");
    QTest::newRow("bomb") << QStringLiteral("<");
  }
  void theFirstGameKeyLoadsTheSound() {
    QFETCH(QString, key);
    Game g;
    g.w.TimerB_Action();
    g.w.Timer1_Action();
    QVERIFY(!g.w.Event_KeyDown(QStringLiteral("x")));
    QCOMPARE(g.fake.sound.prepared, 0);
    QVERIFY(!g.w.Event_KeyDown(key));
    QCOMPARE(g.fake.sound.prepared, 1);
    QVERIFY(g.fake.sound.played.isEmpty());
  }

  void clocksMoveTheGame() {
    Game g;
    g.w.Timer1().start();
    g.w.TimerB().start();
    QVERIFY(g.w.Timer1().interval() == 50 && g.w.TimerB().interval() == 50);
    g.w.Event_KeyDown(QStringLiteral("="));
    const int x = g.s().PBombardierX;
    QTRY_VERIFY(g.s().PRocketY < g.s().Bottom - 50);
    QVERIFY(g.s().PBombardierX > x);
  }

  void gameKeysReachTheWindowWhateverHasTheFocus_data() {
    QTest::addColumn<bool>("listFocused");
    QTest::newRow("no child focused") << false;
    QTest::newRow("the recent-files list focused") << true;
  }
  void gameKeysReachTheWindowWhateverHasTheFocus() {
    QFETCH(bool, listFocused);
    Game g;
    // The canvas takes the focus from Tab and clicks, so that a screen reader
    // announces the game area; the keys work wherever the focus is.
    QVERIFY(g.w.Cnvs().focusPolicy() == Qt::StrongFocus);
    if (listFocused) {
      g.w.LBRecents().show();
      g.w.LBRecents().setFocus();
    }
    g.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g.w));
    QCOMPARE(g.w.focusWidget() == &g.w.LBRecents(), listFocused);
    QCOMPARE(g.w.focusWidget() == &g.w.Cnvs(), !listFocused);

    // Through the window system, as a person's key press comes.
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Equal, Qt::NoModifier);
    QVERIFY(g.s().Go); // once, not once per widget the press travels through
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Less, Qt::ShiftModifier);
    QVERIFY(!g.s().BombeNotLarged);
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Equal, Qt::NoModifier);
    QVERIFY(!g.s().Go);
    // A modifier alone delivers no text and matches no key.
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    QVERIFY(!g.s().Go);
  }

  void gameKeysComeFromTheirHolderAtEachPress() {
    Game g;
    g.live.setKeys(QStringLiteral("a"), QStringLiteral("a"));
    g.w.Event_KeyDown(QStringLiteral("A"));
    QVERIFY(g.s().Go);
    QVERIFY(!g.s().BombeNotLarged); // one key for both: released, then launched
    g.live.setKeys(QStringLiteral("z"), QStringLiteral("a"));
    g.w.Event_KeyDown(QStringLiteral("a"));
    QVERIFY(g.s().Go);
  }

  void newCrossingTakesItsPhaseFromTheInjectedSource() {
    Game g;
    g.random = [](int, int) { return 90; };
    g.s().PBombardierX = g.s().W;
    g.w.TimerB_Action();
    QCOMPARE(g.s().PBombardierX, 84);
    QCOMPARE(g.s().Phi0, 90 * 3.14159265 / 180);
  }
};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
