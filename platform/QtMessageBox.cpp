#include "platform/QtMessageBox.h"

#include "platform/MsgBox.h"

#include <QMessageBox>

std::unique_ptr<QMessageBox> makeMessageBox(const QString &text, int style, const QString &title) {
  const auto icon = style == 0                       ? QMessageBox::NoIcon
                    : style == MsgStyle::Information ? QMessageBox::Information
                                                     : QMessageBox::Warning;
  const auto buttons =
      style == MsgStyle::ExclamationYesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok;
  auto box = std::make_unique<QMessageBox>(icon, title, QString(), buttons);
  // Messages carry file names and other outside text: never markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  return box;
}
