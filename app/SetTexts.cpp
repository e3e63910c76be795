#include "app/App.h"

#include "app/SiteConfig.h"
#include "app/TextTable.h"
#include "update/UpdateTexts.h"
#include "update/WEventLog.h"
#include "windows/MainMenuBar.h"
#include "windows/PrefsDlg.h"

#include <QAction>
#include <QCheckBox>

namespace {

QString text(const char16_t *s) {
  return QString::fromUtf16(s);
}

void writeMenuCaptions(MainMenuBar &bar, int langage) {
  for (const TextTable::CaptionRow &row : TextTable::menuCaptions()) {
    // An item the menu bar does not have (the page-setup item on a build
    // without printing) is simply skipped.
    if (QAction *item = bar.item(QString::fromLatin1(row.name)))
      item->setText(text(row.text[langage]));
  }
}

void assignEntries(TextModule &texts, int langage) {
  for (const TextTable::EntryRow &row : TextTable::entries())
    texts.set(row.entry, text(row.text[langage]));
}

QString infosText(int langage) {
  QStringList lines;
  for (const TextTable::Wordings &line : TextTable::infoLines())
    lines << text(line[langage]);
  return lines.join(QLatin1Char('\n'));
}

} // namespace

void App::SetTexts() {
  const QString webSite = text(SiteConfig::WebSite);
  texts_.set(Txt::MailLink, QStringLiteral("mailto:") + text(SiteConfig::ContactMail));
  texts_.set(Txt::ProgName, QStringLiteral("Skirmora"));
  texts_.set(Txt::UrlProducts, webSite + QStringLiteral("/index.html"));

  // The About box's STmailName gets SiteConfig::ContactName here once the
  // About box exists.
  texts_.set(Txt::Credit, text(SiteConfig::CreditLine));

  // A language index outside the three known ones (a hand-edited preferences
  // file) leaves every language text as it was.
  const int langage = texts_.Langage;
  if (TextTable::hasLanguagePass(langage)) {
    qtTranslations_.follow(langage);
    MainMenuBar &bar = menuBar();
    writeMenuCaptions(bar, langage);
    assignEntries(texts_, langage);
    if (QAction *about = bar.item(QString::fromLatin1(TextTable::AboutItemName)))
      about->setText(texts_[Txt::About] + texts_[Txt::ProgName] + QStringLiteral("..."));
    texts_.set(Txt::UrlProducts, webSite + QStringLiteral("/Contents/Products") +
                                     text(TextTable::productsPageLanguage()[langage]) +
                                     QStringLiteral(".html"));
    texts_.set(Txt::Infos, infosText(langage));
    // The About box's STemailTo gets TextTable::emailToCaption() here once
    // the About box exists.
  }

  prefsDlg().setButtonCaptions(texts_[Txt::Ok], texts_[Txt::Cancel]);

  texts_.StdCtrlHeight = 20;
  texts_.AnswerYes = 6;

  if (SetUpdateTexts(langage)) {
    if (QAction *item = menuBar().item(QStringLiteral("MenuCheckUpdate")))
      item->setText(UpdateText(UpdateTxt::MenuCheckUpdate));
    prefsDlg().CBUpdAtStart().setText(UpdateText(UpdateTxt::CBUpdAtStart));
    EventLog().setWindowTitle(UpdateText(UpdateTxt::EventLogTitle));
  }

  // The recent-files texts follow the language here once that module exists.
}
