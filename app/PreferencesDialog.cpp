#include "app/App.h"

#include "game/MW.h"
#include "platform/ModalShow.h"
#include "platform/PageSetup.h"
#include "resources/ResourceFiles.h"
#include "settings/SettingsMerge.h"
#include "windows/PrefsDlg.h"
#include "windows/Winfos.h"

PreferencesFile::Hooks App::preferencesHooks() {
  PreferencesFile::Hooks hooks;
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
}

void App::ReadPreferences() {
  preferencesFile_.read();
}

bool App::WritePreferences() {
  return preferencesFile_.write();
}

void App::DoPrefs() {
  PrefsDlg &dlg = prefsDlg();
  const Settings before = settings();
  // Greyed out where the system that installed the program updates it; the
  // stored choice stays as it is for a build that has the updater.
  dlg.edit(before, !updater_.updatedElsewhere());

  desktop_.modal.showModal(dlg);

  if (const std::optional<Settings> edited = dlg.answer()) {
    // What the dialog changed goes onto the preferences as they are now: a
    // document handed over meanwhile stays in the recent list.
    preferences_.change(SettingsMerge::merge(before, *edited, settings()));
    if (PrinterExist())
      desktop_.pageSetup.setLandscape(settings().Orientation == PageOrientation::Landscape);
    WritePreferences();
  } else {
    // Cancel undoes the whole language choice, the automatic flag with it.
    preferences_.setLanguage(before.Langage, before.AutoLangage);
  }
}

PrefsDlg *App::makePrefsDlg() {
  return new PrefsDlg(texts_, preferences_, desktop_.language,
                      resources_.picture(ResourceFile::Icon));
}

void App::PrinterSetUp() {
  Settings next = settings();
  next.Orientation = printer_.PrinterSetUp();
  preferences_.change(next);
}
