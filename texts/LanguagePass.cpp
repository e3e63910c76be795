/*
 * Fills a TextModule from the text tables, either with the entries that no language changes or
 * with one language's column. assign pushes each wording of a table through TextModule::set.
 * setLanguageEntries returns early, before any composed entry is written, when that fails. The
 * products page address and the joined information text are built only after the table has been
 * applied.
 */
#include "texts/LanguagePass.h"

#include "texts/SiteConfig.h"
#include "texts/TextModule.h"
#include "texts/TextTable.h"

#include <QStringList>

namespace LanguagePass {

namespace {
QString text(const char16_t *s) {
  return QString::fromUtf16(s);
}

// Takes one column of each information line and joins them with newlines; four lines give a text
// of four lines.
QString infosText(int langage) {
  QStringList lines;
  for (const TextTable::Wordings &line : TextTable::infoLines())
    lines << text(line[langage]);
  return lines.join(QLatin1Char('\n'));
}
} // namespace

void setSiteEntries(TextModule &texts) {
  texts.set(Txt::MailLink, QStringLiteral("mailto:") + text(SiteConfig::ContactMail));
  texts.set(Txt::ProgName, text(TextTable::ProgramName));
  texts.set(Txt::UrlProducts, text(SiteConfig::WebSite) + QStringLiteral("/index.html"));
  texts.set(Txt::Credit, text(SiteConfig::CreditLine));
}

// Returns what TextTable::applyLanguage reports for this language.
bool assign(TextModule &texts, std::span<const TextTable::EntryRow> rows, int langage) {
  return TextTable::applyLanguage(
      rows, langage, [&texts](Txt entry, const QString &wording) { texts.set(entry, wording); });
}

bool setLanguageEntries(TextModule &texts, int langage) {
  if (!assign(texts, TextTable::entries(), langage))
    return false;
  // For langage 1 this is the site, then "/Contents/Products", then "French", then ".html". It
  // replaces the index.html address that setSiteEntries writes.
  texts.set(Txt::UrlProducts, text(SiteConfig::WebSite) + QStringLiteral("/Contents/Products") +
                                  text(TextTable::productsPageLanguage()[langage]) +
                                  QStringLiteral(".html"));
  texts.set(Txt::Infos, infosText(langage));
  return true;
}

} // namespace LanguagePass
