#include "app/PrinterSetup.h"

#include "platform/PageSetup.h"

void PrinterSetup::PrinterSetUp() {
  PrinterExist = false;
  // Without a printer queue the set-up still holds the default paper, so a
  // user without a printer can choose paper and orientation all the same.
  page_.create();
  if (page_.runDialog()) {
    PrinterExist = true;
    Orientation = page_.landscape() ? PageOrientation::Landscape : PageOrientation::Portrait;
  } else {
    Orientation = PageOrientation::Landscape;
  }
}

void PrinterSetup::DefaultPrinter() {
  PrinterExist = false;
  const bool hasPrinter = page_.create();
  // Given even without a printer, so that the page-setup dialog opens with
  // the stored orientation.
  page_.setLandscape(Orientation == PageOrientation::Landscape);
  PrinterExist = hasPrinter;
}
