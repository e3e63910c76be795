#include "app/PrinterSetup.h"

#include "platform/PageSetup.h"

int PrinterSetup::PrinterSetUp() {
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
  const bool hasPrinter = page_.create();
  // Given even without a printer, so that the page-setup dialog opens with
  // the stored orientation.
  page_.setLandscape(orientation == PageOrientation::Landscape);
  printerExist_ = hasPrinter;
}
