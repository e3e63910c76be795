#include "update/ui/WEventLog.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QVBoxLayout>

namespace EventLogLayout {
constexpr QSize Size{500, 180};
constexpr QSize MaximumSize{32000, 32000};
// The list keeps these distances to the window's edges as the window is
// resized.
constexpr QMargins ListMargins{20, 14, 20, 20};
constexpr int ListPointSize = 10;
} // namespace EventLogLayout

WEventLog::WEventLog(QWidget *parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("WEventLog"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  setWindowTitle(QStringLiteral("Eventlog"));
  resize(EventLogLayout::Size);
  setMinimumSize(EventLogLayout::Size);
  setMaximumSize(EventLogLayout::MaximumSize);

  List_ = new QListWidget(this);
  List_->setObjectName(QStringLiteral("List"));
  List_->setSelectionMode(QAbstractItemView::SingleSelection);
  List_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  List_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  List_->setDragEnabled(false);
  // The text size is set after the layout values, as the design does.
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(EventLogLayout::ListPointSize);
  List_->setFont(font);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(EventLogLayout::ListMargins);
  layout->addWidget(List_);
}
