/*
 * Owns the Qt form of every desktop seam and hands them out together as one Desktop.
 */
#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileDialog.h"
#include "platform/ModalShow.h"
#include "platform/MsgBox.h"
#include "platform/NetworkInfo.h"
#include "platform/PageSetup.h"
#include "platform/ScreenInfo.h"
#include "platform/Sound.h"
#include "platform/SystemInfo.h"
#include "platform/SystemLanguage.h"
#include "platform/UrlOpener.h"
#include "platform/WindowSight.h"

#include <memory>

// The real forms of the desktop seams. Made after the QApplication exists.
class QtDesktop {
public:
  QtDesktop();
  ~QtDesktop();
  QtDesktop(const QtDesktop &) = delete;
  QtDesktop &operator=(const QtDesktop &) = delete;

  Desktop &desktop() { return *desktop_; }

private:
  struct Forms;
  // desktop_ is built from the members of forms_, so forms_ must stay declared first: members are
  // built in declaration order and destroyed in reverse.
  std::unique_ptr<Forms> forms_;
  std::unique_ptr<Desktop> desktop_;
};
