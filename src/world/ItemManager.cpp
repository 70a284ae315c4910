/*
 * Carries the state of the winter items and ice acorns between the save record and the scene.
 * LoadData keeps the record, and Load, run after each scene load, collects the winter objects and
 * writes the record into them by position. It then sets dataLoadComplete, for which the items and
 * acorns wait before they show themselves. SaveData makes the record anew from the same lists.
 */
#include "world/ItemManager.h"

#include <algorithm>
#include <string>

#include "core/Managers.h"
#include "core/ScreenState.h"
#include "platform/core/World.h"
#include "world/IceCornScript.h"
#include "world/ItemScript.h"
#include "world/SeasonManager.h"

namespace acorn {

void ItemManager::Init() {
  // The handler tests this Ref before use, so a scene loaded after the manager is gone does
  // nothing.
  platform::Ref<ItemManager> self(this);
  world().AddSceneLoadedHandler([self](platform::Scene& scene) {
    if (self) self->Load(scene);
  });
}

bool ItemManager::InWinterScene() const {
  ScreenState* wm = Managers::screen.get();
  SeasonManager* sm = Managers::seasonManager.get();
  return wm && sm && wm->levelName == sm->seasonScenes[1];
}

void ItemManager::LoadData(const std::optional<SaveDataClass>& data) {
  loadedData = data;
  haveData = data.has_value();
}

void ItemManager::CollectWinterObjects() {
  // Cleared first, because the lists are matched to the record by index and must hold this scene's
  // objects only.
  items.clear();
  iceCorns.clear();
  if (platform::GameObject* drop = world().Find("SlotToDrop")) {
    for (ItemScript* item : drop->GetComponentsInChildren<ItemScript>())
      items.emplace_back(item);
  }
  if (platform::GameObject* ice = world().Find("IceCorns")) {
    for (IceCornScript* corn : ice->GetComponentsInChildren<IceCornScript>()) {
      iceCorns.emplace_back(corn);
    }
  }
}

void ItemManager::ApplyRecord() {
  SeasonManager* sm = Managers::seasonManager.get();
  bool seasonChanged = sm && sm->isSeasonChanged;
  // A record saved for another forest layout must not leave the scene waiting for ever: copy
  // what the two have in common and say what did not match.
  if (!seasonChanged && loadedData->isItemExists) {
    const auto& saved = *loadedData->isItemExists;
    // With 30 saved and 25 in the scene, 25 are restored and 5 ignored; the other way round, the
    // last 5 items keep their scene state.
    size_t n = std::min(saved.size(), items.size());
    if (saved.size() != items.size()) {
      Log("Item record has " + std::to_string(saved.size()) + " items, the scene " +
          std::to_string(items.size()) + ": the first " + std::to_string(n) + " are restored");
    }
    for (size_t i = 0; i < n; ++i) {
      if (items[i]) items[i]->isExisted = saved[i];
    }
  }
  if (loadedData->isIceCornPicked) {
    const auto& saved = *loadedData->isIceCornPicked;
    size_t n = std::min(saved.size(), iceCorns.size());
    if (saved.size() != iceCorns.size()) {
      Log("Ice acorn record has " + std::to_string(saved.size()) + " acorns, the scene " +
          std::to_string(iceCorns.size()) + ": the first " + std::to_string(n) + " are restored");
    }
    for (size_t i = 0; i < n; ++i) {
      if (iceCorns[i]) iceCorns[i]->isPicked = saved[i];
    }
  }
}

void ItemManager::Load(platform::Scene& scene) {
  bool winter = InWinterScene();
  if (winter) CollectWinterObjects();
  if (haveData && loadedData && winter) ApplyRecord();
  // The menu has no acorns to collect from, so the count comes from the record: true, false, true
  // gives 2.
  if (scene.name() == "Menu" && haveData && loadedData && loadedData->isIceCornPicked) {
    const auto& picked = *loadedData->isIceCornPicked;
    curIceCorns = static_cast<int>(std::count(picked.begin(), picked.end(), true));
  }
  // Set last, when the flags are in place, and also without a record, or the waiting items would
  // never appear.
  dataLoadComplete = true;
}

std::optional<ItemManager::SaveDataClass> ItemManager::SaveData() {
  // Outside the winter forest the lists do not describe the scene, so the last record is passed on
  // unchanged.
  if (!InWinterScene()) return loadedData;
  SaveDataClass record;
  std::vector<bool> exists;
  // An item that is gone still gets an entry, false, so that those after it keep their index.
  for (const auto& item : items)
    exists.push_back(item && item->isExisted);
  std::vector<bool> picked;
  for (const auto& corn : iceCorns)
    picked.push_back(corn && corn->isPicked);
  record.isItemExists = std::move(exists);
  record.isIceCornPicked = std::move(picked);
  record.curDigged = curDigged;
  // Kept so that a save made later in another scene returns this state.
  loadedData = record;
  return record;
}

}  // namespace acorn
