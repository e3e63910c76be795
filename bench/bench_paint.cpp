// Cost of one paint pass over the whole canvas at full-screen size, next to
// the least any frame costs: one copy of the landscape into the frame.
#include "MedianTime.h"
#include "game/Canvas.h"
#include "game/MW.h"
#include "game/rules/Rules.h"
#include "platform/Resources.h"
#include "platform/ScreenInfo.h"
#include "platform/X11WindowSight.h"
#include "settings/Preferences.h"
#include "texts/TextModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Rounds = 300;
constexpr int ScreenW = 2560;
constexpr int ScreenH = 1440;

struct WideScreen final : ScreenInfo {
  QRect availableGeometry() const override { return {0, 0, ScreenW, ScreenH}; }
  int depth() const override { return 24; }
  bool placesWindows() const override { return true; }
};

void printMissing(const QString &fileName, const QString &folder) {
  std::fprintf(stderr, "missing picture %s in %s\n", qPrintable(fileName), qPrintable(folder));
}

} // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  WideScreen screen;
  Resources resources(Resources::folderFor(QApplication::applicationFilePath()), printMissing);
  Preferences preferences;
  TextModule texts(preferences);
  X11WindowSight sight;
  MW w(resources, screen, sight, preferences, texts);
  w.Event_Open();
  w.show();
  w.setContentBounds(0, 0, ScreenW, ScreenH);
  w.Timer1().stop();
  w.TimerB().stop();
  const QImage &landscape = w.BckPict();
  if (landscape.isNull()) {
    std::fprintf(stderr, "landscape not found\n");
    return 1;
  }

  // The frame the window system gives a widget to paint in.
  QImage frame(landscape.size(), QImage::Format_RGB32);
  const QRegion whole(frame.rect());

  // A rocket in mid-climb, the bomber on its wave with its bomb.
  GameState &s = w.state();
  s.Go = true;
  s.Time = 20;
  s.PRocketY = s.Bottom - 160;
  s.PBombardierX = 900;
  s.BBX = 900;
  const GameState quiet = s;

  const double blit = medianMs(Rounds, [&](int) {
    QPainter p(&frame);
    p.drawImage(0, 0, landscape);
  });
  const double pass = medianMs(Rounds, [&](int) {
    s = quiet;
    QPainter p(&frame);
    w.Cnvs().paintScene(p, whole);
  });
  // The same with the rocket meeting the bomber: one explosion drawn.
  GameState hit = quiet;
  hit.PRocketY = Rules::bomberY(hit) - 60;
  hit.PRocketX = hit.PBombardierX;
  const double explosion = medianMs(Rounds, [&](int) {
    s = hit;
    QPainter p(&frame);
    w.Cnvs().paintScene(p, whole);
  });
  if (s.RocketExists) {
    std::fprintf(stderr, "the explosion scene did not explode\n");
    return 1;
  }

  std::printf("Canvas %dx%d, Ratio %.2f, median of %d rounds\n", landscape.width(),
              landscape.height(), quiet.Ratio, Rounds);
  std::printf("Bare blit of the landscape:      %.3f ms\n", blit);
  std::printf("Paint pass (3 sprites):          %.3f ms  (%.2fx the blit, target <= 1.2x)\n", pass,
              pass / blit);
  std::printf("Paint pass with one explosion:   %.3f ms  (%.2fx the blit)\n", explosion,
              explosion / blit);
  return 0;
}
