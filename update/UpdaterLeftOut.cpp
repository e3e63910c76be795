// The updater of a build that leaves it out (SKIRMORA_UPDATER off): the
// distribution that installed the program updates it, so the updater
// answers as one without a key does, and never loads.
#include "update/Updater.h"

#include "platform/MsgBox.h"
#include "update/TSUUpdater.h"
#include "texts/TextModule.h"

#include <utility>

Updater::Updater(Config config, const TextModule &texts, MsgBox &msgBox, NetworkInfo &network,
                 UpdateUi &ui, Hooks hooks, QObject *parent)
    : QObject(parent), config_(std::move(config)), texts_(texts), msgBox_(msgBox),
      network_(network), ui_(ui), hooks_(std::move(hooks)) {}

Updater::~Updater() = default;

void Updater::InitUpdater() {
  UpdaterOK = false;
  updatedElsewhere_ = true;
  qCInfo(updaterEvents) << "the updater is not part of this build: the system that "
                           "installed this copy updates it";
}

void Updater::DoCheckUpdate(bool) {
  msgBox_.plain(texts_[UpdateTxt::UpdatedElsewhere]);
}

void Updater::CheckUpdateFromMenu() {
  DoCheckUpdate(true);
}

void Updater::holdOffers(bool hold) {
  hold_ = hold;
}

void Updater::checkForUpdates(Origin) {}
