/*
 * Keeps every interface text for the language in the preferences and rewrites them when that
 * language changes. Each pass writes the site entries first, then the language tables: the main
 * entries, the recent-files entries and the update texts. It then composes the products address
 * and the information text, and emits `changed`. `passed_` holds the language of the last pass, so
 * follow runs a pass only when that language differs.
 */
#include "texts/TextModule.h"

#include "settings/Preferences.h"
#include "texts/SiteConfig.h"
#include "texts/TextTable.h"

#include <QStringList>

namespace {

QString text(const char16_t *s) {
  return QString::fromUtf16(s);
}

QString infosText(int langage) {
  QStringList lines;
  for (const TextTable::Wordings &line : TextTable::infoLines())
    lines << text(line[langage]);
  return lines.join(QLatin1Char('\n'));
}

// The maker's addresses, the program name and the credit line; the products
// page without a language.
void setSiteEntries(TextModule &texts) {
  texts.set(Txt::MailLink, QStringLiteral("mailto:") + text(SiteConfig::ContactMail));
  texts.set(Txt::ProgName, text(TextTable::ProgramName));
  texts.set(Txt::UrlProducts, text(SiteConfig::WebSite) + QStringLiteral("/index.html"));
  texts.set(Txt::Credit, text(SiteConfig::CreditLine));
}

bool assign(TextModule &texts, std::span<const TextTable::EntryRow> rows, int langage) {
  return TextTable::applyLanguage(
      rows, langage, [&texts](Txt entry, const QString &wording) { texts.set(entry, wording); });
}

// Every entry in the language `langage`, composed entries included. A
// language without a pass of its own changes nothing and returns false.
bool setLanguageEntries(TextModule &texts, int langage) {
  if (!assign(texts, TextTable::entries(), langage))
    return false;
  // The results of these two tables are not checked; only the main table decides the early return.
  assign(texts, TextTable::recentsEntries(), langage);
  TextTable::applyLanguage(
      TextTable::updateEntries(), langage,
      [&texts](UpdateTxt entry, const QString &wording) { texts.set(entry, wording); });
  texts.set(Txt::UrlProducts, text(SiteConfig::WebSite) + QStringLiteral("/Contents/Products") +
                                  text(TextTable::productsPageLanguage()[langage]) +
                                  QStringLiteral(".html"));
  texts.set(Txt::Infos, infosText(langage));
  return true;
}

} // namespace

TextModule::TextModule(const Preferences &preferences, QObject *parent)
    : QObject(parent), preferences_(preferences) {
  // Every change to the preferences calls follow, which skips the pass unless the language
  // differs.
  connect(&preferences_, &Preferences::changed, this, &TextModule::follow);
}

int TextModule::Langage() const {
  return preferences_.value().Langage;
}

bool TextModule::AutoLangage() const {
  return preferences_.value().AutoLangage;
}

void TextModule::follow() {
  // Before any pass `passed_` is empty, so it never equals an int and the first call always runs a
  // pass.
  if (Langage() != passed_)
    SetTexts();
}

void TextModule::SetTexts() {
  // Set before writing, so a language without texts of its own is not retried on every change.
  passed_ = Langage();
  // Site entries go first so that the language pass can replace the index.html address. If that
  // pass fails, the address stays at index.html and `changed` is still emitted.
  setSiteEntries(*this);
  setLanguageEntries(*this, *passed_);
  emit changed();
}
