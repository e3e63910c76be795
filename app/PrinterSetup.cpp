#include "app/PrinterSetup.h"

#include "platform/PageSetup.h"

int PrinterSetup::PrinterSetUp() {
  // The dialog opens with the stored orientation.
  settle();
  printerExist_ = false;
  // Without a printer queue the set-up still holds the default paper, so a
  // user without a printer can choose paper and orientation all the same.
  page_.create();
  if (!page_.runDialog())
    return PageOrientation::Landscape;
  printerExist_ = true;
  return page_.landscape() ? PageOrientation::Landscape : PageOrientation::Portrait;
}

void PrinterSetup::DefaultPrinter(int orientation) {
  printerExist_ = false;
  pendingOrientation_ = orientation;
}

bool PrinterSetup::PrinterExist() const {
  settle();
  return printerExist_;
}

void PrinterSetup::settle() const {
  if (!pendingOrientation_)
    return;
  const int orientation = *pendingOrientation_;
  pendingOrientation_.reset();
  const bool hasPrinter = page_.create();
  // Given even without a printer, so that the page-setup dialog opens with
  // the stored orientation.
  page_.setLandscape(orientation == PageOrientation::Landscape);
  printerExist_ = hasPrinter;
}
