#pragma once

#include "update/ui/UpdateUi.h"

#include <QPixmap>
#include <QPointer>

#include <functional>

struct Desktop;
class TextModule;
class QWidget;
class UpdateProgressDlg;

// The update windows, over the main window: the offer, shown modally through
// the desktop, and the download's progress beside the game.
class UpdateWindows final : public UpdateUi {
public:
  struct Hooks {
    std::function<QPixmap()> icon;
    std::function<QWidget *()> mainWindow;
    std::function<void(const QUrl &)> openLink;
    // True while the installer replaces the program, false once it is over
    // without that (no call when the new program took over).
    std::function<void(bool)> replacing;
  };
  UpdateWindows(Desktop &desktop, const TextModule &texts, Hooks hooks);
  ~UpdateWindows() override;

  OfferAnswer offer(const UpdateOffer &offer) override;
  void downloadStarted(std::function<void()> cancel) override;
  void downloadProgress(qint64 received, qint64 total) override;
  void installStarted() override;
  void downloadEnded() override;
  void bringForward() override;

  UpdateProgressDlg *progress() const;

private:
  void showProgress(const QString &title, std::function<void()> cancel);

  Desktop &desktop_;
  const TextModule &texts_;
  Hooks hooks_;
  QPointer<UpdateProgressDlg> progress_;
  // What the progress window's Cancel does now: the download's, or nothing
  // once the installation runs.
  std::function<void()> cancel_;
};
