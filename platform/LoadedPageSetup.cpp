/*
 * Loads the printing module at the first create() only, then forwards to its page set-up, or keeps
 * the orientation itself.
 */
#include "platform/LoadedPageSetup.h"

LoadedPageSetup::LoadedPageSetup(const QString &modulePath) : module_(modulePath) {}

LoadedPageSetup::~LoadedPageSetup() = default;

bool LoadedPageSetup::create() {
  if (!tried_) {
    // Set before loading, so a failed load is not retried at each create().
    tried_ = true;
    setup_ = module_.make<PageSetup>(ModuleEntries::MakePageSetup);
  }
  return setup_ && setup_->create();
}

bool LoadedPageSetup::landscape() const {
  return setup_ ? setup_->landscape() : landscape_;
}

void LoadedPageSetup::setLandscape(bool landscape) {
  landscape_ = landscape;
  if (setup_)
    setup_->setLandscape(landscape);
}

bool LoadedPageSetup::runDialog() {
  return setup_ && setup_->runDialog();
}
