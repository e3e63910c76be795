#include "app/App.h"

#include "app/settings/SettingsMerge.h"
#include "game/MW.h"
#include "platform/ModalShow.h"
#include "platform/PageSetup.h"
#include "resources/ResourceFiles.h"
#include "windows/PrefsDlg.h"
#include "windows/Winfos.h"

Preferences::Hooks App::preferencesHooks() {
  Preferences::Hooks hooks;
  hooks.systemLanguage = [this] { return kAutoLangage(); };
  hooks.windowPosition = [this] {
    const MW *window = existingMW();
    return window ? QPoint(window->contentLeft(), window->contentTop()) : QPoint();
  };
  return hooks;
}

void App::followPreferences(const Settings &before) {
  const Settings &now = settings();
  // A list that comes from the file: only the documents still there are
  // listed, and the preferences then hold that list.
  if (!recentsKeepList_ &&
      (now.RecentPaths != before.RecentPaths || now.RecentIndex != before.RecentIndex))
    recents_.restore(now.RecentPaths);
  // The game area's description names the keys.
  if (now.LeftBottomKey != before.LeftBottomKey || now.RightBottomKey != before.RightBottomKey)
    describeGame();
}

void App::ReadPreferences() {
  preferences_.read();
}

bool App::WritePreferences() {
  return preferences_.write();
}

void App::DoPrefs() {
  PrefsDlg &dlg = prefsDlg();
  const Settings before = settings();
  // Greyed out where the system that installed the program updates it; the
  // stored choice stays as it is for a build that has the updater.
  dlg.edit(before, !updater_.updatedElsewhere());

  desktop_.modal.showModal(dlg);

  if (dlg.Ok) {
    // What the dialog changed goes onto the preferences as they are now: a
    // document handed over meanwhile stays in the recent list.
    preferences_.change(SettingsMerge::merge(before, dlg.edited(), settings()));
    if (PrinterExist())
      desktop_.pageSetup.setLandscape(settings().Orientation == PageOrientation::Landscape);
    WritePreferences();
  } else {
    // Cancel undoes the whole language choice, the automatic flag with it.
    preferences_.setLanguage(before.Langage, before.AutoLangage);
    SetTexts();
  }
}

PrefsDlg *App::makePrefsDlg() {
  PrefsDlg::Hooks hooks;
  hooks.languageState = [this] {
    PrefsDlgLanguage state;
    state.title = texts_[Txt::Preferences];
    state.choiceLabel = texts_[Txt::LangageChoice];
    state.rows = {texts_[Txt::Automatic], texts_[Txt::English], texts_[Txt::French],
                  texts_[Txt::German]};
    state.automatic = settings().AutoLangage;
    state.langage = settings().Langage;
    state.ctrlHeight = texts_.StdCtrlHeight;
    return state;
  };
  hooks.setLanguage = [this](int row) {
    preferences_.setLanguage(row == 0 ? kAutoLangage() : row - 1, row == 0);
  };
  hooks.applyTexts = [this] { SetTexts(); };
  return new PrefsDlg(resources_.picture(ResourceFile::Icon), std::move(hooks));
}

void App::PrinterSetUp() {
  Settings next = settings();
  next.Orientation = printer_.PrinterSetUp();
  preferences_.change(next);
}
