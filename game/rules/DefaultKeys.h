#pragma once

// The game keys of a first start, as the texts their key presses deliver.
namespace DefaultKeys {
inline constexpr char16_t Rocket[] = u"=";
inline constexpr char16_t Bomb[] = u"<";
} // namespace DefaultKeys
