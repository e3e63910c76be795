#pragma once

#include <optional>

class PageSetup;

namespace PageOrientation {
constexpr int Portrait = 1;
constexpr int Landscape = 2;
} // namespace PageOrientation

// The one printer set-up of the run, and whether it answered. The paper
// orientation is a preference: it is given to the set-up and taken back
// from it.
class PrinterSetup {
public:
  explicit PrinterSetup(PageSetup &page) : page_(page) {}

  // The page-setup command: the system's dialog. Accepting gives the
  // orientation chosen in it; cancelling gives landscape.
  int PrinterSetUp();
  // At start-up: the set-up takes the stored orientation, without a dialog.
  // The system's printers are asked for when the answer is first needed:
  // the printing libraries the question loads are no part of the start.
  void DefaultPrinter(int orientation);

  bool PrinterExist() const;

private:
  // The set-up given the orientation DefaultPrinter() was told.
  void settle() const;

  PageSetup &page_;
  mutable bool printerExist_ = false;
  mutable std::optional<int> pendingOrientation_;
};
