#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// What the update window shows; every text is already safe to show as plain
// text, the link is https or empty.
struct UpdateOffer {
  QString newVersion;
  QString runningVersion;
  QString notes;
  QUrl notesLink;
};

enum class OfferAnswer { InstallNow, RemindLater, SkipVersion };

// The windows of an update: the offer, answered before it returns, and the
// download's progress, which stays up while the event loop runs.
class UpdateUi {
public:
  virtual ~UpdateUi() = default;
  virtual OfferAnswer offer(const UpdateOffer &offer) = 0;
  // cancel: what the progress window's Cancel button does.
  virtual void downloadStarted(std::function<void()> cancel) = 0;
  // total is -1 while the server has not said.
  virtual void downloadProgress(qint64 received, qint64 total) = 0;
  // The verified archive is being installed: the progress window stays, with
  // nothing left to cancel.
  virtual void installStarted() = 0;
  // The download or installation ended one way or another; the progress
  // window goes.
  virtual void downloadEnded() = 0;
  // The user asked for an update while one is under way: its progress
  // window comes to the front.
  virtual void bringForward() = 0;
};
