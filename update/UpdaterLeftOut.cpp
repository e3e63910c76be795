// The updater of a build that leaves it out (SKIRMORA_UPDATER off): the
// distribution that installed the program updates it, so the updater
// answers as one without a key does, and never loads. Its event log is
// there all the same, titled in the language in force, and stays empty.
#include "update/Updater.h"

#include "platform/MsgBox.h"
#include "texts/TextModule.h"
#include "update/ui/WEventLog.h"

#include <utility>

Updater::Updater(Config config, const TextModule &texts, const Preferences &preferences,
                 MsgBox &msgBox, NetworkInfo &network, UpdateUi &ui, Hooks hooks, QObject *parent)
    : QObject(parent), config_(std::move(config)), texts_(texts), preferences_(preferences),
      msgBox_(msgBox), network_(network), ui_(ui), hooks_(std::move(hooks)), eventLogger_(msgBox) {
  connect(&texts_, &TextModule::changed, this,
          [this] { eventLogger_.EventLog().setWindowTitle(texts_[UpdateTxt::EventLogTitle]); });
}

Updater::~Updater() = default;

bool Updater::UpdaterOK() const {
  return false;
}

const AppcastItem *Updater::waitingOffer() const {
  return nullptr;
}

void Updater::InitUpdater() {
  phase_ = Phase::UpdatedElsewhere;
  qCInfo(updaterEvents) << "the updater is not part of this build: the system that "
                           "installed this copy updates it";
}

void Updater::DoCheckUpdate(bool) {
  msgBox_.plain(texts_[UpdateTxt::UpdatedElsewhere]);
}

void Updater::CheckUpdateFromMenu() {
  DoCheckUpdate(true);
}

void Updater::offerWaiting() {}

void Updater::checkForUpdates(Origin) {}
