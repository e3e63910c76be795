#include "game/Canvas.h"
#include "game/MW.h"
#include "game/RepaintRegion.h"
#include "game/VisiblePart.h"
#include "game/rules/Drawing.h"
#include "game/rules/Layout.h"
#include "game/rules/PaintPass.h"
#include "game/rules/Rules.h"
#include "platform/Resources.h"
#include "support/FakeDesktop.h"
#include "support/LiveTexts.h"
#include "support/TestEnvironment.h"

#include <QBackingStore>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// The same phases for every copy of the game: a small fixed sequence.
struct Dice {
  int n = 0;
  int operator()(int lo, int hi) {
    n = (n * 37 + 11) % 181;
    return lo + n % (hi - lo + 1);
  }
};

enum class Hit { HangingBomb, FallingBomb, Bomber, Ground };

const char *name(Hit h) {
  switch (h) {
  case Hit::HangingBomb:
    return "rocket meets hanging bomb";
  case Hit::FallingBomb:
    return "rocket meets falling bomb";
  case Hit::Bomber:
    return "rocket meets bomber";
  case Hit::Ground:
    return "ground impact";
  }
  return "";
}

// Tells which rule fired from the state at the moment its explosion is
// drawn, before the rule changes the flags.
struct HitLog final : Drawing {
  const GameState *s = nullptr;
  QList<Hit> hits;
  QList<QPoint> at;
  void rocket(int, int) override {}
  void bomb(int, int) override {}
  void bomber(int, int) override {}
  void explosion(int x, int y) override {
    at.append({x, y});
    if (s->RocketExists && x == s->PRocketX && y == s->PRocketY)
      hits.append(s->BombeNotLarged ? Hit::HangingBomb : Hit::FallingBomb);
    else if (!s->BombeNotLarged && s->H < y)
      hits.append(Hit::Ground);
    else
      hits.append(Hit::Bomber);
  }
};

// The game's rules alone, stepped the way the window steps them: each tick or
// effective key is followed by one pass.
struct Shadow {
  GameState s;
  Dice dice;

  QList<Hit> pass(QList<QPoint> *at = nullptr) {
    HitLog log;
    log.s = &s;
    paintPass(s, log);
    if (at)
      *at = log.at;
    return log.hits;
  }
  QList<Hit> tick(QList<QPoint> *at = nullptr) {
    Rules::rocketTick(s);
    Rules::bomberTick(s, std::ref(dice));
    return pass(at);
  }
  QList<Hit> key(Rules::KeyHit hit) { return Rules::keyDown(s, hit) ? pass() : QList<Hit>{}; }
};

// Content sizes are given in device pixels: a run on a scaled screen uses a
// window of the same real size, so it compares as many pixels as the
// unscaled run and costs no more.
QSize content(int w, int h) {
  const qreal dpr = qGuiApp->devicePixelRatio();
  return {qRound(w / dpr), qRound(h / dpr)};
}

// A main window on the preset 1440 x 877 screen, clocks stopped.
struct Game {
  FakeDesktop fake;
  Resources resources{testResourcesFolder(), {}};
  Dice dice;
  LiveTexts live;
  MW w{resources,
       fake.screen,
       fake.sight,
       live.preferences,
       live.texts,
       &fake.sound,
       {{}, [this](int lo, int hi) { return dice(lo, hi); }}};

  explicit Game(bool regionRepaint) {
    w.setRegionRepaint(regionRepaint);
    w.Event_Open();
    w.Timer1().stop();
    w.TimerB().stop();
    w.show();
    const QSize size = content(1440, 857);
    w.setContentBounds(42, 0, size.width(), size.height());
  }

  // What the canvas shows, read back from the window's own buffer at its
  // device pixels: no paint pass runs for it.
  QImage shown() {
    const QPaintDevice *buffer = w.backingStore() ? w.backingStore()->paintDevice() : nullptr;
    if (!buffer || buffer->devType() != QInternal::Image)
      return {};
    const qreal dpr = w.devicePixelRatioF();
    const QRect canvas(w.Cnvs().mapTo(&w, QPoint(0, 0)), w.Cnvs().size());
    const QRect device(qRound(canvas.x() * dpr), qRound(canvas.y() * dpr),
                       qRound(canvas.width() * dpr), qRound(canvas.height() * dpr));
    return static_cast<const QImage *>(buffer)->copy(device).convertToFormat(QImage::Format_RGB32);
  }
};

void settle() {
  for (int i = 0; i < 3; ++i)
    QCoreApplication::processEvents();
}

// Paints counted on a canvas, with the area they covered.
struct PaintMeter : QObject {
  int paints = 0;
  qint64 pixels = 0;
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      for (const QRect &r : static_cast<QPaintEvent *>(e)->region())
        pixels += qint64(r.width()) * r.height();
    }
    return false;
  }
};

const Rules::KeyHit RocketKey{false, true};
const Rules::KeyHit BombKey{true, false};
} // namespace

// Repainting only what changes shows the player exactly the frames a whole
// repaint shows.
class TestRegions : public QObject {
  Q_OBJECT
  TestEnvironment env;

  std::unique_ptr<Game> whole;
  std::unique_ptr<Game> region;
  Shadow shadow;
  QList<Hit> hits;
  QList<Hit> lastHits;
  int steps = 0;
  PaintMeter wholeMeter, regionMeter;

  // After every step: the same state in both windows and in the bare rules,
  // and the same pixels on both canvases.
  bool check(const QString &what) {
    ++steps;
    settle();
    if (whole->w.state() != region->w.state() || whole->w.state() != shadow.s) {
      qWarning("step %d (%s): states differ", steps, qPrintable(what));
      return false;
    }
    const QImage a = whole->shown();
    const QImage b = region->shown();
    // At a scaled screen's device pixels, so that every real pixel counts.
    const qreal dpr = whole->w.devicePixelRatioF();
    if (a.isNull() || a.size() != whole->w.Cnvs().size() * dpr || a.size() != b.size()) {
      qWarning("step %d (%s): canvas not readable", steps, qPrintable(what));
      return false;
    }
    if (a != b) {
      const QString base = QDir::temp().filePath(QStringLiteral("tst_regions-step%1").arg(steps));
      a.save(base + QStringLiteral("-whole.png"));
      b.save(base + QStringLiteral("-region.png"));
      qWarning("step %d (%s): frames differ, saved as %s-*.png", steps, qPrintable(what),
               qPrintable(base));
      return false;
    }
    return true;
  }

  bool tick() {
    for (Game *g : {whole.get(), region.get()}) {
      g->w.Timer1_Action();
      g->w.TimerB_Action();
    }
    lastHits = shadow.tick();
    hits += lastHits;
    return check(QStringLiteral("tick"));
  }

  bool key(const QString &text, Rules::KeyHit hit) {
    for (Game *g : {whole.get(), region.get()})
      g->w.Event_KeyDown(text);
    lastHits = shadow.key(hit);
    hits += lastHits;
    return check(QStringLiteral("key ") + text);
  }

  bool resize(QSize size) {
    const int width = size.width();
    const int height = size.height();
    for (Game *g : {whole.get(), region.get()})
      g->w.setContentBounds(42, 0, width, height);
    Layout::resetPositions(shadow.s, width - 40, height - 40);
    lastHits = shadow.pass();
    hits += lastHits;
    return check(QStringLiteral("resize"));
  }

  // Ticks to wait before pressing the keys so that the first hit that
  // follows is the one wanted, found by playing ahead on a copy of the rules.
  // The second key goes `gap` ticks after the first.
  int plan(Rules::KeyHit first, int gap, Rules::KeyHit second, Hit want,
           const std::function<bool(const Shadow &)> &accept = {}) {
    for (int wait = 0; wait < 240; ++wait) {
      Shadow s = shadow;
      bool spoiled = false;
      for (int i = 0; i < wait && !spoiled; ++i)
        spoiled = !s.tick().isEmpty();
      if (spoiled)
        return -1;
      QList<Hit> got = s.key(first);
      for (int i = 0; got.isEmpty() && i < 120; ++i) {
        if (i == gap)
          got = s.key(second);
        if (got.isEmpty())
          got = s.tick();
      }
      if (!got.isEmpty() && got.first() == want && (!accept || accept(s)))
        return wait;
    }
    return -1;
  }

  bool ticks(int n) {
    for (int i = 0; i < n; ++i)
      if (!tick())
        return false;
    return true;
  }

  // Plays until the next hit or `limit` ticks.
  bool untilHit(int limit) {
    for (int i = 0; i < limit; ++i) {
      if (!tick())
        return false;
      if (!lastHits.isEmpty())
        return true;
    }
    return true;
  }

private slots:
  void init() {
    whole = std::make_unique<Game>(false);
    region = std::make_unique<Game>(true);
    for (Game *g : {whole.get(), region.get()}) {
      QVERIFY(QTest::qWaitForWindowExposed(&g->w));
      // The run under QT_SCALE_FACTOR compares the frames of a scaled screen.
      QCOMPARE(g->w.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    }
    settle();
    shadow = Shadow{whole->w.state(), Dice{}};
    hits.clear();
    steps = 0;
    for (PaintMeter *m : {&wholeMeter, &regionMeter}) {
      m->paints = 0;
      m->pixels = 0;
    }
    whole->w.Cnvs().installEventFilter(&wholeMeter);
    region->w.Cnvs().installEventFilter(&regionMeter);
  }

  void cleanup() {
    region.reset();
    whole.reset();
  }

  void scriptedGameLooksTheSameFrameByFrame() {
    QVERIFY(check(QStringLiteral("start")));
    QVERIFY(ticks(5));

    // A launch that meets nothing: up and off the top, back on the pad.
    int wait = -1;
    for (int i = 0; i < 200 && wait < 0; ++i) {
      Shadow s = shadow;
      s.key(RocketKey);
      bool clean = true;
      while (s.s.Go && clean)
        clean = s.tick().isEmpty();
      if (clean)
        wait = 0;
      else
        QVERIFY(tick());
    }
    QCOMPARE(wait, 0);
    QVERIFY(key(QStringLiteral("="), RocketKey));
    QVERIFY(shadow.s.Go);
    while (shadow.s.Go)
      QVERIFY(tick());
    QVERIFY(hits.isEmpty());

    // The rocket meets the hanging bomb; the bomber goes down with it.
    wait = plan(RocketKey, -1, {}, Hit::HangingBomb);
    QVERIFY(wait >= 0);
    QVERIFY(ticks(wait));
    QVERIFY(key(QStringLiteral("="), RocketKey));
    QVERIFY(untilHit(120));
    QCOMPARE(lastHits, QList<Hit>{Hit::HangingBomb});
    QVERIFY(!shadow.s.BombardierExists);
    QVERIFY(ticks(8));
    // The rocket key in flight recalls it; pressed again, a new one stands
    // on the pad and the bomber is back.
    QVERIFY(key(QStringLiteral("="), RocketKey));
    QVERIFY(shadow.s.BombardierExists);
    QVERIFY(ticks(3));

    // The rocket meets the bomber itself.
    wait = plan(RocketKey, -1, {}, Hit::Bomber);
    QVERIFY(wait >= 0);
    QVERIFY(ticks(wait));
    QVERIFY(key(QStringLiteral("="), RocketKey));
    QVERIFY(untilHit(120));
    QVERIFY(lastHits.contains(Hit::Bomber));
    QVERIFY(ticks(4));
    QVERIFY(key(QStringLiteral("="), RocketKey));
    QVERIFY(key(QStringLiteral("="), RocketKey)); // a destroyed rocket: a new one on the pad

    // A released bomb met by the rocket on its way down.
    int gap = -1;
    for (int g = 0; g < 60 && gap < 0; g += 2) {
      if ((wait = plan(BombKey, g, RocketKey, Hit::FallingBomb)) >= 0)
        gap = g;
    }
    QVERIFY(gap >= 0);
    QVERIFY(ticks(wait));
    QVERIFY(key(QStringLiteral("<"), BombKey));
    QVERIFY(!shadow.s.BombeNotLarged);
    QVERIFY(key(QStringLiteral("<"), BombKey)); // again while it falls: nothing
    QVERIFY(ticks(gap));
    QVERIFY(key(QStringLiteral("="), RocketKey));
    QVERIFY(untilHit(120));
    QCOMPARE(lastHits.first(), Hit::FallingBomb);
    QVERIFY(ticks(4));
    while (shadow.s.Go || !shadow.s.RocketExists)
      QVERIFY(key(QStringLiteral("="), RocketKey));

    // A bomb landing beside the pad takes the standing rocket with it.
    const double reach = 100 * shadow.s.Ratio;
    wait = plan(BombKey, -1, {}, Hit::Ground, [reach](const Shadow &s) {
      return std::abs(s.s.BBX - s.s.PRocketX) < reach && !s.s.RocketExists;
    });
    QVERIFY(wait >= 0);
    QVERIFY(ticks(wait));
    QVERIFY(key(QStringLiteral("<"), BombKey));
    QVERIFY(untilHit(120));
    QVERIFY(lastHits.contains(Hit::Ground));
    QVERIFY(!shadow.s.RocketExists);
    QVERIFY(ticks(6));
    QVERIFY(key(QStringLiteral("="), RocketKey));

    // A resize in mid-flight, and back.
    QVERIFY(key(QStringLiteral("="), RocketKey));
    QVERIFY(shadow.s.Go);
    QVERIFY(ticks(12));
    QVERIFY(resize(content(1200, 700)));
    QVERIFY(ticks(10));
    QVERIFY(resize(content(1440, 857)));
    QVERIFY(untilHit(80));

    // Long enough for the bomber to cross and start again.
    const double phi0 = shadow.s.Phi0;
    while (shadow.s.Phi0 == phi0)
      QVERIFY(tick());
    QVERIFY(ticks(10));

    for (Hit h : {Hit::HangingBomb, Hit::FallingBomb, Hit::Bomber, Hit::Ground})
      QVERIFY2(hits.contains(h), name(h));
    QVERIFY(whole->fake.sound.played.size() == hits.size());
    QVERIFY(region->fake.sound.played.size() == hits.size());
    qInfo("%d steps, %lld hits; painted %.1f%% of the whole-canvas area (%d passes against %d)",
          steps, static_cast<long long>(hits.size()),
          100.0 * regionMeter.pixels / wholeMeter.pixels, regionMeter.paints, wholeMeter.paints);
    QVERIFY(regionMeter.pixels * 5 < wholeMeter.pixels);
  }

  // Rocket 20 x 40, bomb 10 x 4, bomber 100 x 30, explosion 64 x 64; on a
  // screen scaled by 1.5 they hold as many logical pixels, one more all
  // round.
  void changedRegionCoversWhatMayChange_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QList<int>>("shown"); // kind, x, y, kind, x, y, ...
    QTest::addColumn<QList<int>>("next");
    QTest::addColumn<QList<QRect>>("covered");
    QTest::addColumn<QList<QPoint>>("untouched");
    const int R = Drawn::Rocket, B = Drawn::Bomb, P = Drawn::Bomber, E = Drawn::Explosion;
    QTest::newRow("nothing moved")
        << 1.0 << QList<int>{R, 500, 700, P, 100, 50} << QList<int>{R, 500, 700, P, 100, 50}
        << QList<QRect>{} << QList<QPoint>{{500, 700}, {100, 50}};
    QTest::newRow("bomber moved, rocket still")
        << 1.0 << QList<int>{R, 500, 700, P, 100, 50} << QList<int>{R, 500, 700, P, 112, 53}
        << QList<QRect>{QRect(50, 35, 100, 30), QRect(62, 38, 100, 30)}
        << QList<QPoint>{{500, 700}, {49, 50}, {162, 50}, {100, 34}, {100, 68}};
    QTest::newRow("rocket gone") << 1.0 << QList<int>{R, 500, 300} << QList<int>{}
                                 << QList<QRect>{QRect(490, 280, 20, 40)}
                                 << QList<QPoint>{{489, 300}, {510, 300}, {500, 279}, {500, 320}};
    QTest::newRow("explosion to come")
        << 1.0 << QList<int>{R, 500, 300} << QList<int>{E, 500, 300}
        << QList<QRect>{QRect(468, 268, 64, 64)} << QList<QPoint>{{467, 300}, {532, 300}};
    QTest::newRow("explosion to erase, nothing else moved")
        << 1.0 << QList<int>{B, 800, 900, E, 300, 300} << QList<int>{B, 800, 900}
        << QList<QRect>{QRect(268, 268, 64, 64)} << QList<QPoint>{{800, 900}};
    QTest::newRow("rocket gone, scaled by 1.5")
        << 1.5 << QList<int>{R, 500, 300} << QList<int>{} << QList<QRect>{QRect(489, 279, 22, 42)}
        << QList<QPoint>{{488, 300}, {511, 300}};
  }
  void changedRegionCoversWhatMayChange() {
    QFETCH(qreal, ratio);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, next);
    QFETCH(QList<QRect>, covered);
    QFETCH(QList<QPoint>, untouched);
    const auto picture = [ratio](int w, int h) {
      QPixmap p(qRound(w * ratio), qRound(h * ratio));
      p.setDevicePixelRatio(ratio);
      return p;
    };
    ScenePictures pictures;
    pictures.rocket = picture(20, 40);
    pictures.bomb = picture(10, 4);
    pictures.bomber = picture(100, 30);
    pictures.explosion = picture(64, 64);
    const auto frame = [](const QList<int> &v) {
      Frame f;
      for (int i = 0; i + 2 < v.size(); i += 3)
        f.push_back({static_cast<Drawn::Kind>(v[i]), v[i + 1], v[i + 2]});
      return f;
    };
    const QRegion region = changedRegion(frame(shown), frame(next), pictures);
    QCOMPARE(region.isEmpty(), covered.isEmpty());
    for (const QRect &r : covered)
      QVERIFY2(
          region.contains(r) && (QRegion(r) - region).isEmpty(),
          qPrintable(
              QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    for (const QPoint &p : untouched)
      QVERIFY(!region.contains(p));
    // What a tick asks for covers the same, each row on whole pixel groups
    // of the screen wherever the canvas lies.
    for (const int screenX : {0, 3}) {
      const QRegion asked = changedRegionForDisplay(frame(shown), frame(next), pictures, screenX);
      QVERIFY((region - asked).isEmpty());
      for (const QRect &r : asked) {
        QCOMPARE((screenX + r.left()) % DisplayRows::PixelsPerGroup, 0);
        QCOMPARE((screenX + r.right() + 1) % DisplayRows::PixelsPerGroup, 0);
      }
    }
  }

  // A picture's transparent margins are never repainted for it.
  void onlyThePartThatShowsIsRepainted_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("opaque"); // device pixels of a 100 x 30 picture
    QTest::addColumn<QRect>("shows");  // logical pixels
    QTest::newRow("margins") << 1.0 << QRect(6, 2, 90, 25) << QRect(6, 2, 90, 25);
    QTest::newRow("one pixel") << 1.0 << QRect(99, 0, 1, 1) << QRect(99, 0, 1, 1);
    QTest::newRow("nothing shows") << 1.0 << QRect() << QRect(0, 0, 100, 30);
    QTest::newRow("within logical pixels") << 1.5 << QRect(10, 4, 134, 37) << QRect(6, 2, 90, 26);
  }
  void onlyThePartThatShowsIsRepainted() {
    QFETCH(qreal, ratio);
    QFETCH(QRect, opaque);
    QFETCH(QRect, shows);
    QPixmap bomber(qRound(100 * ratio), qRound(30 * ratio));
    bomber.fill(Qt::transparent);
    {
      QPainter p(&bomber);
      p.fillRect(opaque, QColor(200, 0, 0, 40));
    }
    bomber.setDevicePixelRatio(ratio);
    QCOMPARE(visiblePart(bomber), shows);

    ScenePictures pictures;
    pictures.bomber = bomber;
    pictures.bomberShows = visiblePart(bomber);
    const QRegion region = changedRegion({{Drawn::Bomber, 100, 50}}, {}, pictures);
    const int pad = ratio == 1.0 ? 0 : 1;
    QCOMPARE(region, QRegion(shows.translated(50, 35).adjusted(-pad, -pad, pad, pad)));
  }

  // Widened to whole groups of four pixels of the screen, never narrowed.
  void theRegionIsAlignedForTheDisplay_data() {
    QTest::addColumn<int>("canvasScreenX");
    QTest::addColumn<QRect>("changed");
    QTest::addColumn<QRect>("aligned");
    QTest::newRow("aligned already") << 0 << QRect(4, 1, 8, 3) << QRect(4, 1, 8, 3);
    QTest::newRow("both edges") << 2 << QRect(5, 0, 10, 3) << QRect(2, 0, 16, 3);
    QTest::newRow("canvas off by one") << 1 << QRect(3, 0, 4, 1) << QRect(3, 0, 4, 1);
    QTest::newRow("one pixel") << 0 << QRect(6, 2, 1, 1) << QRect(4, 2, 4, 1);
  }
  void theRegionIsAlignedForTheDisplay() {
    QFETCH(int, canvasScreenX);
    QFETCH(QRect, changed);
    QFETCH(QRect, aligned);
    QCOMPARE(alignedForDisplay(changed, canvasScreenX), aligned);
  }

  // A pass the toolkit asks for on part of the canvas runs the rules and may
  // draw an explosion that only partly shows; the next tick must leave
  // nothing of it behind.
  void partialExposeLeavesNothingBehind() {
    for (Game *g : {whole.get(), region.get()}) {
      GameState &s = g->w.state();
      s.Go = true;
      s.Time = 30;
      s.PRocketY = Rules::bomberY(s) + 20; // under the hanging bomb
      s.PBombardierX = s.PRocketX;
      s.BBX = s.PRocketX;
    }
    for (Game *g : {whole.get(), region.get()})
      g->w.Cnvs().repaint(QRect(g->w.state().PRocketX, 0, 40, 40));
    QVERIFY(!region->w.state().RocketExists);
    QCOMPARE(region->fake.sound.played.size(), 1);
    shadow.s = whole->w.state();
    shadow.dice = whole->dice;
    QVERIFY(check(QStringLiteral("partial expose")));
    QVERIFY(tick());
    QVERIFY(ticks(3));
  }
};

QTEST_MAIN(TestRegions)
#include "tst_regions.moc"
