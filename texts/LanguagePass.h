#pragma once

#include "texts/TextTable.h"

#include <span>

class TextModule;

// Fills the text entries: those that do not depend on the language, and
// those of one language.
namespace LanguagePass {

// The maker's addresses, the program name and the credit line; the products
// page without a language.
void setSiteEntries(TextModule &texts);

// Every entry in the language `langage`, composed entries included. A
// language without a pass of its own changes nothing and returns false.
bool setLanguageEntries(TextModule &texts, int langage);

// The entries of one table in the language `langage`; false, changing
// nothing, for a language without a pass of its own.
bool assign(TextModule &texts, std::span<const TextTable::EntryRow> rows, int langage);

} // namespace LanguagePass
