#include "platform/LoadedPageSetup.h"

#include "platform/print/PrintModuleEntry.h"

LoadedPageSetup::LoadedPageSetup(const QString &modulePath) : module_(modulePath) {}

LoadedPageSetup::~LoadedPageSetup() = default;

bool LoadedPageSetup::create() {
  if (!tried_) {
    tried_ = true;
    if (const auto make = module_.entry<PrintModuleEntry::Factory>(PrintModuleEntry::Symbol))
      setup_.reset(make());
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
