#include "platform/ModuleEntries.h"
#include "platform/PageSetup.h"

#include <QApplication>
#include <QDialog>
#include <QPageSetupDialog>
#include <QPrinter>

#include <memory>
#include <type_traits>

namespace {
class QtPageSetup final : public PageSetup {
public:
  bool create() override {
    if (!printer_) {
      // The printer looks for the system's queues itself; without one it is
      // a file printer, which still offers the default paper.
      printer_ = std::make_unique<QPrinter>();
      hasQueue_ = printer_->outputFormat() == QPrinter::NativeFormat;
    }
    return hasQueue_;
  }
  bool landscape() const override {
    return printer_ && printer_->pageLayout().orientation() == QPageLayout::Landscape;
  }
  void setLandscape(bool landscape) override {
    if (printer_)
      printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  bool runDialog() override {
    if (!printer_)
      return false;
    QPageSetupDialog dialog(printer_.get(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  }

private:
  std::unique_ptr<QPrinter> printer_;
  bool hasQueue_ = false;
};
} // namespace

// ModuleEntries::MakePageSetup, the one symbol the program looks up in the
// module.
extern "C" Q_DECL_EXPORT PageSetup *skirmoraMakePageSetup() {
  return std::make_unique<QtPageSetup>().release();
}
static_assert(std::is_same_v<decltype(&skirmoraMakePageSetup), ModuleEntries::Factory<PageSetup>>);
