#pragma once

#include <QString>

namespace MsgStyle {
constexpr int Exclamation = 48;      // caution icon, OK
constexpr int ExclamationYesNo = 52; // caution icon, Yes and No
constexpr int Information = 64;      // information icon, OK
} // namespace MsgStyle

namespace MsgAnswer {
constexpr int Ok = 1;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MsgAnswer

// Message boxes: a plain one (text and OK) and a styled one that answers with
// a code (6 for Yes).
class MsgBox {
public:
  virtual ~MsgBox() = default;
  virtual void plain(const QString &text) = 0;
  virtual int styled(const QString &text, int style, const QString &title) = 0;
};
