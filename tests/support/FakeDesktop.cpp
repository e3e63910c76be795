#include "support/FakeDesktop.h"

#include <QDialog>

void RecordingMsgBox::plain(const QString &text) {
  shown.append({text, 0, QString()});
}

int RecordingMsgBox::styled(const QString &text, int style, const QString &title) {
  shown.append({text, style, title});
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
