#include "app/App.h"

#include "game/MW.h"
#include "platform/ModalShow.h"
#include "platform/MsgBox.h"
#include "platform/PageSetup.h"
#include "resources/ResourceFiles.h"
#include "windows/PrefsDlg.h"
#include "windows/Winfos.h"

#include <QCheckBox>

namespace {
// Read before any language is known to the file; as the other start-up
// reports of the environment, in English.
constexpr char16_t NoConfigFolder[] =
    u"Your settings cannot be kept: the environment names no home folder (HOME is not set) and "
    u"no absolute configuration folder (XDG_CONFIG_HOME). The game runs with its default "
    u"settings and saves nothing.";
} // namespace

Settings App::currentSettings() {
  Settings value = settings_;
  value.Langage = texts_.Langage;
  value.AutoLangage = texts_.AutoLangage;
  const MW *window = existingMW();
  value.WindowTop = window ? window->contentTop() : 0;
  value.WindowLeft = window ? window->contentLeft() : 0;
  Winfos &w = winfos();
  value.LeftBottomKey = w.LeftBottomKey;
  value.RightBottomKey = w.RightBottomKey;
  value.RecentPaths = recents_.paths();
  value.RecentIndex = recents_.RecentIndex;
  return value;
}

void App::applySettings(const Settings &value) {
  settings_ = value;
  texts_.Langage = value.Langage;
  texts_.AutoLangage = value.AutoLangage;
  Winfos &w = winfos();
  w.LeftBottomKey = value.LeftBottomKey;
  w.RightBottomKey = value.RightBottomKey;
  recents_.restore(value.RecentPaths, value.RecentIndex);
}

void App::ReadPreferences() {
  Settings value = currentSettings();
  FileRef f;
  switch (prefs_.read(value, kAutoLangage(), f)) {
  case PrefsStore::ReadResult::Read:
    applySettings(value);
    break;
  case PrefsStore::ReadResult::Damaged:
    // What was read before the damage stays in effect.
    applySettings(value);
    desktop_.msgBox.styled(f.displayName() + QStringLiteral(". ") + texts_[Txt::ReadError],
                           MsgStyle::Exclamation, texts_[Txt::Warning] + QStringLiteral(" !"));
    // The user's file is kept before it is replaced; when it cannot be kept,
    // it is not replaced either.
    if (!prefs_.keepDamaged(f)) {
      AfficheFileError(f);
      break;
    }
    WritePreferences();
    break;
  case PrefsStore::ReadResult::FirstStart:
    WritePreferences();
    break;
  case PrefsStore::ReadResult::Failed:
    AfficheFileError(f);
    break;
  case PrefsStore::ReadResult::NoFolder:
    desktop_.msgBox.styled(QString::fromUtf16(NoConfigFolder), MsgStyle::Exclamation,
                           texts_[Txt::Warning] + QStringLiteral(" !"));
    break;
  }
}

bool App::WritePreferences() {
  // Said once, at start-up.
  if (!prefs_.located())
    return false;
  FileRef f;
  if (!prefs_.write(currentSettings(), f)) {
    AfficheFileError(f);
    return false;
  }
  return true;
}

void App::DoPrefs() {
  PrefsDlg &dlg = prefsDlg();
  Winfos &w = winfos();
  dlg.Ok = false;
  dlg.Longueur = settings_.Longueur;
  dlg.Unit = settings_.Unit;
  dlg.Orientation = settings_.Orientation;
  dlg.CBUpdAtStart().setChecked(settings_.CheckAtStart);
  // Greyed out where the system that installed the program updates it; the
  // stored choice stays as it is for a build that has the updater.
  dlg.CBUpdAtStart().setEnabled(!updater_.updatedElsewhere());
  dlg.LeftBottomKey = w.LeftBottomKey;
  dlg.RightBottomKey = w.RightBottomKey;
  const int langage = texts_.Langage;
  const bool automatic = texts_.AutoLangage;

  desktop_.modal.showModal(dlg);

  if (dlg.Ok) {
    w.LeftBottomKey = dlg.LeftBottomKey;
    w.RightBottomKey = dlg.RightBottomKey;
    // The game area's description names the keys.
    describeGame();
    settings_.Longueur = dlg.Longueur;
    settings_.Unit = dlg.Unit;
    if (dlg.CBUpdAtStart().isEnabled())
      settings_.CheckAtStart = dlg.CBUpdAtStart().isChecked();
    settings_.Orientation = dlg.Orientation;
    if (PrinterExist)
      desktop_.pageSetup.setLandscape(settings_.Orientation == 2);
    WritePreferences();
  } else {
    // Cancel undoes the whole language choice, the automatic flag with it.
    texts_.Langage = langage;
    texts_.AutoLangage = automatic;
    SetTexts();
  }
}

PrefsDlg *App::makePrefsDlg() {
  auto *dlg = new PrefsDlg(resources_.picture(ResourceFile::Icon));
  dlg->languageState = [this] {
    PrefsDlgLanguage state;
    state.title = texts_[Txt::Preferences];
    state.choiceLabel = texts_[Txt::LangageChoice];
    state.rows = {texts_[Txt::Automatic], texts_[Txt::English], texts_[Txt::French],
                  texts_[Txt::German]};
    state.automatic = texts_.AutoLangage;
    state.langage = texts_.Langage;
    state.ctrlHeight = texts_.StdCtrlHeight;
    return state;
  };
  dlg->setLanguage = [this](int row) {
    texts_.AutoLangage = row == 0;
    texts_.Langage = row == 0 ? kAutoLangage() : row - 1;
  };
  dlg->applyTexts = [this] { SetTexts(); };
  return dlg;
}
