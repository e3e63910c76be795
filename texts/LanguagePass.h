#pragma once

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

} // namespace LanguagePass
