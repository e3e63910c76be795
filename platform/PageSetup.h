#pragma once

// The printer's page set-up: the landscape flag and the system's dialog.
class PageSetup {
public:
  virtual ~PageSetup() = default;
  // Makes the set-up on the first call and keeps it. False when the machine
  // has no printer queue: the set-up is then made over the default paper all
  // the same, so that its dialog still lets the user choose paper and
  // orientation.
  virtual bool create() = 0;
  virtual bool landscape() const = 0;
  virtual void setLandscape(bool landscape) = 0;
  // Shows the page-set-up dialog; true when the user accepted it.
  virtual bool runDialog() = 0;
};
