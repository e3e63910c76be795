/*
 * Gives the desktop test forms their behaviour: each call is recorded in a public list or counter
 * and answered from a preset field. ManualClock::advance runs due timers one at a time, earliest
 * deadline first, scanning again after each, so a repeating timer can run out several times in one
 * advance.
 */
#include "support/FakeDesktop.h"

#include <QDialog>

#include <algorithm>
#include <utility>

void RecordingMsgBox::plain(const QString &text) {
  shown.append({text, 0, QString()});
}

int RecordingMsgBox::styled(const QString &text, int style, const QString &title) {
  shown.append({text, style, title});
  // Queued answers are used up one per styled box, in order; once the queue is empty every box
  // gets Ok.
  return answers.isEmpty() ? MsgAnswer::Ok : answers.dequeue();
}

void RecordingModal::showModal(QDialog &window) {
  shown.append(&window);
  window.show();
  if (whileShown)
    whileShown(window);
  window.hide();
}

QString PresetFileDialog::openFile(const QString &dialogCaption, const QString &dialogFilter) {
  ++asked;
  caption = dialogCaption;
  filter = dialogFilter;
  return answer;
}

bool RecordingUrlOpener::open(const QUrl &address) {
  opened.append(address);
  return handlerFound;
}

bool PresetPageSetup::create() {
  created = canCreate;
  return canCreate;
}

bool PresetPageSetup::runDialog() {
  ++dialogs;
  if (acceptDialog)
    isLandscape = landscapeAfterDialog;
  return acceptDialog;
}

QString testResourcesFolder() {
  return QStringLiteral(SKIRMORA_BUILD_RESOURCES);
}

void ManualTimer::start() {
  active_ = true;
  deadline_ = clock_.now() + interval_;
}

void ManualTimer::runOut() {
  if (singleShot_)
    active_ = false;
  else
    // A repeating timer of no interval still lets the time go on.
    deadline_ += std::max(interval_, 1);
  emit timeout();
}

ClockTimer *ManualClock::timer(QObject *parent) {
  auto *t = new ManualTimer(*this, parent);
  // Deleted timers leave null pointers behind; they are dropped here so the list holds only live
  // timers.
  timers_.removeAll(nullptr);
  timers_.append(t);
  return t;
}

void ManualClock::advance(int ms) {
  const qint64 until = now_ + ms;
  for (;;) {
    ManualTimer *next = nullptr;
    for (const QPointer<ManualTimer> &t : std::as_const(timers_))
      if (t && t->isActive() && t->deadline() <= until &&
          (!next || t->deadline() < next->deadline()))
        next = t;
    if (!next)
      break;
    // A timer whose deadline is already behind now() runs without moving time back.
    now_ = std::max(now_, next->deadline());
    next->runOut();
  }
  now_ = until;
}
