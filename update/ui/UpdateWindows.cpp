/*
 * Implements UpdateUi with Qt dialogs over the main window. offer fills UpdateDlg's texts from the
 * text module, shows it modally through the desktop, and maps its answer to OfferAnswer. One
 * progress window is made by the first downloadStarted or installStarted, then reused and
 * retitled, and is dropped by downloadEnded. cancel_ holds what Cancel currently does. The
 * replacing hook is told true when installation starts and false when the progress ends.
 */
#include "update/ui/UpdateWindows.h"

#include "platform/Desktop.h"
#include "platform/ModalShow.h"
#include "texts/TextModule.h"
#include "update/ui/UpdateDlg.h"

#include <QLocale>
#include <QPushButton>

#include <memory>

UpdateWindows::UpdateWindows(Desktop &desktop, const TextModule &texts, Hooks hooks)
    : desktop_(desktop), texts_(texts), hooks_(std::move(hooks)) {}

// progress_ is a QPointer, so it is null if the window is already gone, and deleting null does
// nothing.
UpdateWindows::~UpdateWindows() {
  delete progress_;
}

OfferAnswer UpdateWindows::offer(const UpdateOffer &offer) {
  UpdateDlg::Texts texts;
  texts.title = texts_[UpdateTxt::UpdateWindowTitle];
  texts.headline = texts_[UpdateTxt::UpdateAvailable];
  texts.versions = texts_[UpdateTxt::UpdateVersions].arg(offer.newVersion, offer.runningVersion);
  texts.notesCaption = texts_[UpdateTxt::ReleaseNotes];
  texts.notesLink = texts_[UpdateTxt::ReleaseNotesLink];
  texts.noNotes = texts_[UpdateTxt::NoReleaseNotes];
  texts.installNow = texts_[UpdateTxt::InstallNow];
  texts.remindLater = texts_[UpdateTxt::RemindLater];
  texts.skipVersion = texts_[UpdateTxt::SkipVersion];
  // The unique_ptr destroys the dialog when offer returns, although the main window is its parent.
  auto dialog = std::make_unique<UpdateDlg>(hooks_.icon(), texts, offer.notes, offer.notesLink,
                                            UpdateDlg::Hooks{hooks_.openLink}, hooks_.mainWindow());
  desktop_.modal.showModal(*dialog);
  // Any other result, including a rejected dialog, counts as RemindLater.
  switch (dialog->answer()) {
  case UpdateDlg::InstallNow:
    return OfferAnswer::InstallNow;
  case UpdateDlg::SkipVersion:
    return OfferAnswer::SkipVersion;
  default:
    return OfferAnswer::RemindLater;
  }
}

void UpdateWindows::showProgress(const QString &title, std::function<void()> cancel) {
  // From the download to the installation the window stays and is retitled.
  cancel_ = std::move(cancel);
  if (progress_) {
    progress_->setTitle(title);
  } else {
    UpdateProgressDlg::Hooks hooks;
    // A copy runs: what it cancels may end the window and its cancel.
    hooks.cancel = [this] {
      if (const std::function<void()> cancel = cancel_)
        cancel();
    };
    progress_ =
        new UpdateProgressDlg(title, texts_[Txt::Cancel], std::move(hooks), hooks_.mainWindow());
  }
  // An empty cancel_, as during installation, leaves Cancel disabled.
  progress_->PBCancel().setEnabled(bool(cancel_));
  // Each phase starts with an empty size line and a busy bar.
  progress_->setProgress(0, -1, QString());
  progress_->show();
}

void UpdateWindows::downloadStarted(std::function<void()> cancel) {
  showProgress(texts_[UpdateTxt::Downloading], std::move(cancel));
}

void UpdateWindows::installStarted() {
  if (hooks_.replacing)
    hooks_.replacing(true);
  showProgress(texts_[UpdateTxt::Installing], {});
}

void UpdateWindows::downloadProgress(qint64 received, qint64 total) {
  // Progress that arrives with no window open is dropped.
  if (!progress_)
    return;
  const QLocale locale;
  const QString got = locale.formattedDataSize(received);
  progress_->setProgress(
      received, total,
      total > 0 ? texts_[UpdateTxt::DownloadSize].arg(got, locale.formattedDataSize(total)) : got);
}

void UpdateWindows::downloadEnded() {
  if (hooks_.replacing)
    hooks_.replacing(false);
  if (progress_)
    progress_->deleteLater();
  // Cleared at once, so later calls see no window even before the deferred delete.
  progress_ = nullptr;
  cancel_ = {};
}

void UpdateWindows::bringForward() {
  if (!progress_)
    return;
  progress_->show();
  progress_->raise();
  progress_->activateWindow();
}

UpdateProgressDlg *UpdateWindows::progress() const {
  return progress_;
}
