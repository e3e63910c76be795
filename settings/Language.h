#pragma once

// The interface languages, as the preferences file numbers them (`Langage`).
namespace Language {
constexpr int English = 0;
constexpr int French = 1;
constexpr int German = 2;
} // namespace Language
