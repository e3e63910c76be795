#pragma once

// What the program's windows tell screen readers beyond what the toolkit
// says of each control: link labels are links with an action that opens
// them, and a widget that is not shown is not part of the tree (a hidden
// storage list of the main window, the About box's web lines when offline).
// Installed once, before any window is asked for; asking again does nothing.
namespace Accessibility {
void install();
} // namespace Accessibility
