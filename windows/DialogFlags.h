#pragma once

#include <Qt>

// A dialog of fixed size asks the window manager for a title bar and a close
// box only: no minimise button (a modal window minimised alone leaves its
// parent unusable) and no maximise button. The close box matters beyond
// itself: on X11 a window that asks for no function at all is given every
// one (minimise and maximise included) by window managers that read the
// Motif hints.
namespace DialogFlags {
constexpr Qt::WindowFlags Fixed =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
} // namespace DialogFlags
