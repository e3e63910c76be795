#include "platform/QtMessageBox.h"

#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>

std::unique_ptr<QMessageBox> makeMessageBox(const QString &text, int style, const QString &title) {
  const auto icon = style == 0                       ? QMessageBox::NoIcon
                    : style == MsgStyle::Information ? QMessageBox::Information
                                                     : QMessageBox::Warning;
  const auto buttons =
      style == MsgStyle::ExclamationYesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok;
  auto box =
      std::make_unique<QMessageBox>(icon, title, QString(), buttons, QApplication::activeWindow());
  // Messages carry file names and other outside text: never markup. An
  // address or a file name can be copied from the box.
  box->setTextFormat(Qt::PlainText);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box->setText(text);
  // The only question asked with Yes and No destroys something: a stray
  // Return must not answer it.
  if (style == MsgStyle::ExclamationYesNo) {
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
  }
  return box;
}
