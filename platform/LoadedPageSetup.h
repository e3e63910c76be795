#pragma once

#include "platform/PageSetup.h"
#include "platform/ProgramModule.h"

#include <memory>

// The page set-up through the printing module, which brings the printing
// support and asks the system for its queues: loaded when the set-up is
// first made, not at every start. Where the module cannot be loaded, the
// machine counts as one without a printer, and the set-up keeps only the
// orientation it is given.
class LoadedPageSetup final : public PageSetup {
public:
  explicit LoadedPageSetup(const QString &modulePath);
  ~LoadedPageSetup() override;
  LoadedPageSetup(const LoadedPageSetup &) = delete;
  LoadedPageSetup &operator=(const LoadedPageSetup &) = delete;

  bool create() override;
  bool landscape() const override;
  void setLandscape(bool landscape) override;
  bool runDialog() override;

private:
  ProgramModule module_;
  bool tried_ = false;
  std::unique_ptr<PageSetup> setup_;
  bool landscape_ = false;
};
