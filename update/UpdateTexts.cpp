/*
 * Keeps the update texts of one language at a time. A constant table holds each entry's wording in
 * three languages, and a compile-time check ties its rows to the enumeration. SetUpdateTexts
 * copies one column into an array made at first use, which UpdateText reads.
 */
#include "update/UpdateTexts.h"

#include <array>

namespace {

struct Row {
  UpdateTxt entry;
  std::array<const char16_t *, 3> text; // English, French, German
};

// The wording, the German grammar and the updater's name included, is the
// program's own and is kept exactly. The two lines of the not-connected text
// are joined by the platform's line ending.
constexpr Row Rows[] = {
    {UpdateTxt::MsgUpdaterFailed,
     {u"Failed to initialize Sparkle", u"Echec à l'initialisation de Sparkle",
      u"Fehler bei der Initialisierung von Sparkle"}},
    {UpdateTxt::MenuCheckUpdate,
     {u"Check for update", u"Vérifier les mises à jour", u"Nach Updates suchen"}},
    {UpdateTxt::CBUpdAtStart,
     {u"Check for updates at start", u"Vérifier les mises à jour au démarrage",
      u"Nach Updates beim Start"}},
    {UpdateTxt::MsgNotConnected,
     {u"You are not connected to a network.\nYou cannot check for update...",
      u"Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...",
      u"Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates "
      u"suchen..."}},
    {UpdateTxt::EventLogTitle,
     {u"Events Log", u"Registre des événements", u"Bericht der Ereignisse"}},
};

// Counts from zero: each row's entry must equal its position and the count must reach Count, so a
// missing, extra or reordered row stops the build.
constexpr bool rowsInOrder() {
  int i = 0;
  for (const Row &row : Rows)
    if (static_cast<int>(row.entry) != i++)
      return false;
  return i == static_cast<int>(UpdateTxt::Count);
}
static_assert(rowsInOrder(), "one row per update text, in the order of the enumeration");

// Its strings are empty until SetUpdateTexts succeeds; a reference from UpdateText keeps pointing
// at the same slot, whose text changes with each successful call.
std::array<QString, static_cast<size_t>(UpdateTxt::Count)> &current() {
  static std::array<QString, static_cast<size_t>(UpdateTxt::Count)> texts;
  return texts;
}

} // namespace

bool SetUpdateTexts(int langage) {
  // The bound is the table's column count, 3, so only codes 0 to 2 pass.
  if (langage < 0 || langage >= int(std::size(Rows[0].text)))
    return false;
  for (const Row &row : Rows)
    current()[static_cast<size_t>(row.entry)] = QString::fromUtf16(row.text[size_t(langage)]);
  return true;
}

const QString &UpdateText(UpdateTxt entry) {
  return current()[static_cast<size_t>(entry)];
}
