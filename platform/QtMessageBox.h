#pragma once

#include <QString>

#include <memory>

class QMessageBox;

// The Qt box for a message: style 0 is the plain box (no icon, OK), the
// others are the MsgStyle codes.
std::unique_ptr<QMessageBox> makeMessageBox(const QString &text, int style, const QString &title);
