#include "app/App.h"

#include "app/GameAreaText.h"
#include "game/MW.h"
#include "windows/Winfos.h"

#include "texts/LanguagePass.h"
#include "update/UpdateTexts.h"
#include "update/WEventLog.h"
#include "windows/AboutDlg.h"
#include "windows/MainMenuBar.h"
#include "windows/PrefsDlg.h"

#include <QAction>
#include <QCheckBox>

void App::SetTexts() {
  LanguagePass::setSiteEntries(texts_);
  // The About box's contact name, and its contact line in the language pass.
  aboutDlg().applyTexts(texts_);

  // A language index outside the three known ones (a hand-edited preferences
  // file) leaves every language text as it was.
  const int langage = texts_.Langage();
  if (LanguagePass::setLanguageEntries(texts_, langage)) {
    qtTranslations_.follow(langage);
    menuBar().applyTexts(texts_);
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

  // The recent-files texts follow the language here.
  recents_.SetRecentsTexts();

  describeGame();
}

void App::describeGame() {
  MW *w = existingMW();
  if (!w)
    return;
  describeGameArea(*w, texts_.Langage(), settings().RightBottomKey, settings().LeftBottomKey);
}
