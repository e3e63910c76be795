#pragma once

class PageSetup;

namespace PrintModuleEntry {
// The factory the printing module exports: a new page set-up over the
// system's printers, owned by the caller.
constexpr auto Symbol = "skirmoraMakePageSetup";
using Factory = PageSetup *(*)();
} // namespace PrintModuleEntry
