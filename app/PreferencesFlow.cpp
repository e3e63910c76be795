#include "app/PreferencesFlow.h"

#include "app/PreferencesFile.h"
#include "app/PrinterSetup.h"
#include "app/WindowSet.h"
#include "platform/Desktop.h"
#include "platform/ModalShow.h"
#include "platform/PageSetup.h"
#include "recents/RecentFiles.h"
#include "settings/Preferences.h"
#include "settings/SettingsMerge.h"
#include "update/Updater.h"
#include "windows/PrefsDlg.h"

#include <QScopedValueRollback>

PreferencesFlow::PreferencesFlow(Desktop &desktop, Preferences &preferences, PreferencesFile &file,
                                 RecentFiles &recents, PrinterSetup &printer,
                                 const Updater &updater, WindowSet &windows)
    : desktop_(desktop), preferences_(preferences), file_(file), recents_(recents),
      printer_(printer), updater_(updater), windows_(windows) {
  QObject::connect(&preferences_, &Preferences::changed, &preferences_,
                   [this](const Settings &before) { follow(before); });
}

void PreferencesFlow::follow(const Settings &before) {
  const Settings &now = preferences_.value();
  // A list that comes from the file: only the documents still there are
  // listed, and the preferences then hold that list.
  if (!recentsKeepList_ &&
      (now.RecentPaths != before.RecentPaths || now.RecentIndex != before.RecentIndex))
    recents_.restore(now.RecentPaths);
}

void PreferencesFlow::keepRecentList(const QStringList &paths, bool indexReset) {
  Settings next = preferences_.value();
  next.RecentPaths = paths;
  if (indexReset)
    next.RecentIndex = -1;
  const QScopedValueRollback fromRecents(recentsKeepList_, true);
  preferences_.change(next);
}

void PreferencesFlow::DoPrefs() {
  PrefsDlg &dlg = windows_.prefsDlg();
  const Settings before = preferences_.value();
  // Greyed out where the system that installed the program updates it; the
  // stored choice stays as it is for a build that has the updater.
  dlg.edit(before, !updater_.updatedElsewhere());

  desktop_.modal.showModal(dlg);

  if (const std::optional<Settings> edited = dlg.answer()) {
    // What the dialog changed goes onto the preferences as they are now: a
    // document handed over meanwhile stays in the recent list.
    preferences_.change(SettingsMerge::merge(before, *edited, preferences_.value()));
    if (printer_.PrinterExist())
      desktop_.pageSetup.setLandscape(preferences_.value().Orientation ==
                                      PageOrientation::Landscape);
    file_.write();
  } else {
    // Cancel undoes the whole language choice, the automatic flag with it.
    preferences_.setLanguage(before.Langage, before.AutoLangage);
  }
}

void PreferencesFlow::PrinterSetUp() {
  Settings next = preferences_.value();
  next.Orientation = printer_.PrinterSetUp();
  preferences_.change(next);
}
