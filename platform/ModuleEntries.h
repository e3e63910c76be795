#pragma once

// The one function a module that makes an object exports: a new object of
// the module's interface, owned by the caller, who destroys it while the
// module stays loaded (it never is unloaded).
namespace ModuleEntries {
template <typename Interface> using Factory = Interface *(*)();
constexpr auto MakeSound = "skirmoraMakeSound";         // a Sound
constexpr auto MakePageSetup = "skirmoraMakePageSetup"; // a PageSetup
} // namespace ModuleEntries
