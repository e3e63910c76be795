#pragma once

#include "texts/Txt.h"
#include "texts/UpdateTxt.h"

#include <QString>

#include <array>
#include <span>

// One row per interface text: what it names, then its English, French and
// German wording, indexed by Langage. Each text is written exactly once.
namespace TextTable {

using Wordings = std::array<const char16_t *, 3>;

// A text entry of an enumeration E and its three wordings.
template <class E> struct Row {
  E entry;
  Wordings text;
};
using EntryRow = Row<Txt>;

// Each table has a row for every entry of its range [first, end), in the
// order of the enumeration, so a new entry cannot be forgotten in its table.
template <class E, size_t N> constexpr bool inOrder(const Row<E> (&rows)[N], E first, E end) {
  int i = static_cast<int>(first);
  for (const Row<E> &row : rows)
    if (static_cast<int>(row.entry) != i++)
      return false;
  return i == static_cast<int>(end);
}

// A caption written into a control or a menu item found by its object name.
struct CaptionRow {
  const char *name;
  Wordings text;
};

// True for 0 (English), 1 (French) and 2 (German): the languages that have a
// pass of their own.
constexpr bool hasLanguagePass(int langage) {
  return langage >= 0 && langage <= 2;
}

// Gives set(entry, wording) for each row in the language; nothing, and false,
// for a value without a language pass.
template <class E, class Set>
bool applyLanguage(std::span<const Row<E>> rows, int langage, Set &&set) {
  if (!hasLanguagePass(langage))
    return false;
  for (const Row<E> &row : rows)
    set(row.entry, QString::fromUtf16(row.text[static_cast<size_t>(langage)]));
  return true;
}

std::span<const EntryRow> entries();
// The update subsystem's texts.
std::span<const Row<UpdateTxt>> updateEntries();
// The entries of the recent-files list and its submenu, in the same pass.
// pass leaves them to the recent files' own.
std::span<const EntryRow> recentsEntries();
// Menu captions by item name. The About item is not here: its caption is
// composed from TxtAbout and the program name.
std::span<const CaptionRow> menuCaptions();
// The four lines of the About box description, leading blanks included.
std::span<const Wordings> infoLines();
// Page name suffix of the products page: "English", "French", "German".
const Wordings &productsPageLanguage();
// Caption of the About box's STemailTo label.
const Wordings &emailToCaption();
// Told when the desktop has no program to open an address with; the
// address follows on a line of its own.
const Wordings &addressNotOpened();
// What a screen reader says of the game's canvas: its name, and a line on the
// keys (%1 the rocket key, %2 the bomb key).
const Wordings &gameAreaName();
const Wordings &gameAreaDescription();
// The name a screen reader gives the About box's description.
const Wordings &descriptionName();

constexpr const char *AboutItemName = "AideApropos";

// The program's name, in every language; a screen reader's name for its icon.
constexpr char16_t ProgramName[] = u"Skirmora";

} // namespace TextTable
