#pragma once

// The printer's page set-up: the landscape flag and the system's dialog.
class PageSetup {
public:
  virtual ~PageSetup() = default;
  // False when no printer set-up can be made on this machine.
  virtual bool create() = 0;
  virtual bool landscape() const = 0;
  virtual void setLandscape(bool landscape) = 0;
  // Shows the page-set-up dialog; true when the user accepted it.
  virtual bool runDialog() = 0;
};
