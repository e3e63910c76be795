// A floor for the start-up figures that has what every start of the game
// has before its own work: the program's libraries, loaded as the game loads
// them, and a maximised main window with the game's menu bar and an empty
// content area. It prints, as the game does with "skirmora.startup" on, when
// its window is first exposed and when its first frame is drawn. bench/run
// shows it beside the bare window, for reference.
#include "ProbeStamps.h"
#include "settings/Preferences.h"
#include "texts/TextModule.h"
#include "windows/MainMenuBar.h"

#include <QApplication>
#include <QMainWindow>
#include <QWindow>

namespace {
class MenuWindow : public QMainWindow {
protected:
  bool event(QEvent *event) override {
    if (event->type() == QEvent::Paint && !stamped_) {
      stamped_ = true;
      stampFirstFrame(this);
    }
    return QMainWindow::event(event);
  }

private:
  bool stamped_ = false;
};
} // namespace

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  MenuWindow window;
  window.setWindowTitle(QStringLiteral("probe"));
  Preferences preferences;
  TextModule texts(preferences);
  window.setMenuBar(new MainMenuBar(texts));
  auto *content = new QWidget();
  content->setAutoFillBackground(true);
  window.setCentralWidget(content);
  Exposed exposed;
  window.winId();
  window.windowHandle()->installEventFilter(&exposed);
  window.showMaximized();
  return QApplication::exec();
}
