#pragma once

class PageSetup;

namespace PageOrientation {
constexpr int Portrait = 1;
constexpr int Landscape = 2;
} // namespace PageOrientation

// The one printer set-up of the run and the paper orientation it follows.
// It writes the application's flag that says whether the set-up answered, and
// the orientation the preferences store.
class PrinterSetup {
public:
  PrinterSetup(PageSetup &page, bool &printerExist, int &orientation)
      : page_(page), PrinterExist(printerExist), Orientation(orientation) {}

  // The page-setup command: the system's dialog, opening with the set-up's
  // orientation. Accepting takes the orientation from the dialog; cancelling
  // leaves landscape.
  void PrinterSetUp();
  // At start-up: the set-up takes the stored orientation, without a dialog.
  void DefaultPrinter();

private:
  PageSetup &page_;
  bool &PrinterExist;
  int &Orientation;
};
