// Cost of laying the canvas out at a full-screen size, next to the least any
// layout must do: one smooth scaling of the landscape to the canvas size.
#include "MedianTime.h"
#include "app/WindowSet.h"
#include "game/Backdrop.h"
#include "game/MW.h"
#include "platform/NetworkAddress.h"
#include "platform/QtDesktop.h"
#include "platform/Resources.h"
#include "settings/Preferences.h"
#include "texts/TextModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Rounds = 15;
constexpr int CanvasW = 2520;
constexpr int CanvasH = 1400;

} // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  QtDesktop desktop;
  Resources resources(Resources::folderFor(QApplication::applicationFilePath()),
                      desktop.desktop().msgBox);
  Preferences preferences;
  TextModule texts(preferences);
  // The main window as the program makes it, with its menu bar.
  NetworkAddress network(desktop.desktop().network);
  WindowSet windows(desktop.desktop(), resources, preferences, texts, network, QString(),
                    {.close = [] { return true; }});
  MW &w = windows.mw();

  const QImage landscape(resources.path(QStringLiteral("PaysageA.jpg")));
  if (landscape.isNull()) {
    std::fprintf(stderr, "landscape not found\n");
    return 1;
  }
  const QImage source = landscape.copy(0, 0, landscape.width(), landscape.height() - 100)
                            .convertToFormat(QImage::Format_RGB32);

  // Alternate between two sizes one pixel apart so every round really
  // re-lays out. The layout and the backdrop it asks for: the game prepares
  // that at the next frame, so it is part of what a resize costs.
  const auto resize = [&](int i) {
    w.setContentBounds(0, 0, CanvasW + 40 + (i & 1), CanvasH + 40);
    if (w.BckPict().isNull())
      std::abort();
  };
  // While a window is dragged: sizes follow each other closely.
  const double dragged = medianMs(Rounds, resize);
  // A resize after a quiet time (full screen toggled, say) decodes the
  // landscape file again first.
  const double lone = medianMs(Rounds, [&](int i) {
    w.backdrop().releaseSource();
    resize(i);
  });
  const double scale = medianMs(Rounds, [&](int i) {
    const QImage scaled =
        source.scaled(CanvasW + (i & 1), CanvasH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
      std::abort();
  });
  std::printf("DoResize at %dx%d canvas while resizing: %.2f ms (median of %d)\n", CanvasW, CanvasH,
              dragged, Rounds);
  std::printf("DoResize after a quiet time: %.2f ms\n", lone);
  std::printf("One smooth scaling of the landscape: %.2f ms\n", scale);
  std::printf("Ratio: %.2fx (target <= 1.5x)\n", dragged / scale);
  std::printf("Ratio after a quiet time: %.2fx\n", lone / scale);
  return 0;
}
