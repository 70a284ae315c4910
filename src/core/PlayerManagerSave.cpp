#include "core/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "core/ChildGrowth.h"
#include "core/ISettingsRecord.h"
#include "core/Managers.h"
#include "core/SkinCatalogue.h"
#include "platform/core/World.h"
#include "services/AdScript.h"
#include "world/GoldCorn.h"
#include "world/House.h"

// The player manager's save file: what the record takes from the game, and what a loaded record
// gives back.

namespace acorn {

namespace {

using Record = PlayerManager::SaveData;
using HouseRecord = PlayerManager::HouseData;

// What a save record takes from the player as it is, each value named once. The menu's save
// writes the stats; a play scene's save writes them and the scene's own.
constexpr std::tuple kStatCopies{
    std::pair{&PlayerManager::maxHealth, &Record::maxHealth},
    std::pair{&PlayerManager::curHungry, &Record::curHungry},
    std::pair{&PlayerManager::maxHungry, &Record::maxHungry},
    std::pair{&PlayerManager::curSleep, &Record::curSleep},
    std::pair{&PlayerManager::maxSleep, &Record::maxSleep},
    std::pair{&PlayerManager::curExp, &Record::curExp},
    std::pair{&PlayerManager::maxExp, &Record::maxExp},
    std::pair{&PlayerManager::totalExp, &Record::totalExp},
    std::pair{&PlayerManager::level, &Record::level},
    std::pair{&PlayerManager::totalCornAmount, &Record::totalCornAmount},
    std::pair{&PlayerManager::totalCornForGame, &Record::totalCornForGame},
    std::pair{&PlayerManager::curGoldCorns, &Record::curGoldCorns},
};
constexpr std::tuple kSceneCopies{
    std::pair{&PlayerManager::isDead, &Record::isDead},
    std::pair{&PlayerManager::thirsty, &Record::thirsty},
    std::pair{&PlayerManager::sleeping, &Record::sleeping},
    std::pair{&PlayerManager::haveWife, &Record::haveWife},
    std::pair{&PlayerManager::haveKid, &Record::haveKid},
    std::pair{&PlayerManager::familyHouseId, &Record::familyHouseId},
    std::pair{&PlayerManager::maxGoldCorns, &Record::maxGoldCorns},
};
// A house and its record, both ways: the save writes these, the load puts them back.
constexpr std::tuple kHouseCopies{
    std::pair{&House::curFood, &HouseRecord::curFood},
    std::pair{&House::maxFood, &HouseRecord::maxFood},
    std::pair{&House::curNest, &HouseRecord::curNest},
    std::pair{&House::completeNest, &HouseRecord::completeNest},
    std::pair{&House::haveNest, &HouseRecord::haveNest},
    std::pair{&House::nestDurability, &HouseRecord::nestDurability},
    std::pair{&House::playerVisited, &HouseRecord::isVisited},
};

template <class Copies, class Fn>
void ForEachCopy(const Copies& copies, Fn&& fn) {
  std::apply([&](const auto&... copy) { (fn(copy.first, copy.second), ...); }, copies);
}

float FiniteOr(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}

}  // namespace

void PlayerManager::ApplyHouses() {
  if (!haveData || !loadedData || !loadedData->houses) return;
  const std::vector<HouseData>& saved = *loadedData->houses;
  for (size_t i = 0; i < houses.size() && i < saved.size(); ++i) {
    House* h = houses[i].get();
    if (!h) continue;
    const HouseData& d = saved[i];
    ForEachCopy(kHouseCopies, [&](auto house, auto record) { h->*house = d.*record; });
    if (h->houseId == loadedData->lastHouseId) house = h;
  }
}

// ---------------------------------------------------------------- save files

SaveFileAccess* PlayerManager::Store(std::string* why) {
  const std::string& path = world().persistentDataPath();
  if (path.empty()) {
    // Without a data folder "path + name" would land in the working directory.
    *why = "no data folder";
    return nullptr;
  }
  if (!files_) files_.emplace(world());
  return &*files_;
}

// The file keeps health as a whole percentage of the maximum. It is rounded both ways, not
// truncated, so a save and a load give back the same health instead of losing a point at every
// launch; a living squirrel never saves as 0 %, which would load as dead.
int PlayerManager::HealthPercent() const {
  if (maxHealth <= 0) return 0;
  double share = static_cast<double>(curHealth) / static_cast<double>(maxHealth) * 100.0;
  int percent = std::clamp(static_cast<int>(std::lround(share)), 0, 100);
  return curHealth > 0 ? std::max(percent, 1) : percent;
}

void PlayerManager::RestoreHealth() {
  if (!(haveData && loadedData)) return;
  int percent = std::clamp(loadedData->curHealth, 0, 100);
  curHealth = static_cast<int>(std::lround(static_cast<double>(maxHealth) * percent / 100.0));
}

void PlayerManager::FillFromScene(SaveData& r) const {
  r.curHealth = HealthPercent();
  ForEachCopy(kStatCopies, [&](auto mine, auto record) { r.*record = this->*mine; });
  ForEachCopy(kSceneCopies, [&](auto mine, auto record) { r.*record = this->*mine; });
  r.lastHouseId = house ? house->houseId : -1;
  r.savePosX = savePos.x;
  r.savePosY = savePos.y;
  r.savePosZ = savePos.z;
  r.haveSavePos = savePos != glm::vec3(0.0f);
  std::vector<HouseData> saved;
  for (const auto& ref : houses) {
    const House* h = ref.get();
    if (!h) continue;
    // The id rides along (the format has room for it) so "Menu" can find the current house's
    // record; the load still matches records to houses by position.
    HouseData& d = saved.emplace_back();
    d.houseId = h->houseId;
    ForEachCopy(kHouseCopies, [&](auto house, auto record) { d.*record = h->*house; });
  }
  r.houses = std::move(saved);
  if (InSummerScene()) {
    std::vector<bool> found;
    for (const auto& corn : goldCorns)
      found.push_back(corn && corn->isPiked);
    r.goldCornsState = std::move(found);
  }
  FillQuest(r);
}

void PlayerManager::FillInMenu(SaveData& r) {
  UpdateTotalCorn();
  r.curHealth = HealthPercent();
  ForEachCopy(kStatCopies, [&](auto mine, auto record) { r.*record = this->*mine; });
}

// The break's state: all of it from a season scene, only the rewarded period from the menu.
void PlayerManager::FillAds(SaveData& r) const {
  const AdScript* ads = adScript.get();
  if (!ads) return;
  r.rewardedEnable = ads->rewardedEnable;
  r.rewardedStartTimer = ads->rewardedStartTimer;
  if (InMenu() && haveData && dataLoaded) return;
  r.adPause = ads->adPause;
  r.startPauseSystemTime = ads->startPauseSystemTime;
  r.timeFromSpawnAd = ads->timeFromSpawnAd;
  r.adPoints = ads->curAdPoints;
  r.adEnable = ads->adEnable;
}

// Adverts are only ever switched off by a record; the break's progress comes back with it.
void PlayerManager::ApplyAds(const SaveData& d) {
  AdScript* ads = adScript.get();
  if (!ads) return;
  if (!d.adEnable) ads->adEnable = false;
  ads->rewardedStartTimer = d.rewardedStartTimer;
  ads->rewardedEnable = d.rewardedEnable;
  ads->adPause = d.adPause;
  ads->startPauseSystemTime = d.startPauseSystemTime;
  ads->timeFromSpawnAd = std::max(0, d.timeFromSpawnAd);
  ads->curAdPoints = d.adPoints;
}

void PlayerManager::SaveGame() {
  std::string why;
  SaveFileAccess* files = Store(&why);
  if (!files) return;
  // Members whose systems do not exist in this game yet (adverts,
  // settings) keep what the loaded record had, so a save never replaces them with zeros.
  SaveData record = loadedData.value_or(SaveData{});
  if (InMenu()) {
    if (!(haveData && dataLoaded)) record = SaveData{};
    FillInMenu(record);
  } else {
    FillFromScene(record);
  }
  if (SkinCatalogue* store = SkinStore()) record.curSkinSelected = store->curSkinSelected;
  if (ISettingsRecord* settings = Settings()) settings->FillSave(record);
  FillAds(record);
  loadedData = record;
  files->Save(kPlayerFileName, [record = std::move(record), check = useCheckSum](SaveFileStore& s) {
    s.SavePlayer(record, check);
    return s.PlayerSaveFailing();
  });
}

void PlayerManager::LoadData() {
  std::string why;
  SaveFileAccess* files = Store(&why);
  if (!files) {
    haveData = false;
    LoadGame();
    return;
  }
  PlayerSaveLoad result =
      files->Now([check = useCheckSum](SaveFileStore& s) { return s.LoadPlayer(check); });
  haveData = result.record.has_value();
  if (haveData) loadedData = std::move(result.record);
  // Without a record the houses start empty: none of their food is in Money any more.
  if (!haveData) ForgetCreditedHouseFood();
  LoadGame();
}

void PlayerManager::ApplyLevel(int savedLevel) {
  maxExp = startMaxExp_;
  maxHealth = startMaxHealth_;
  attackDamage = startAttackDamage_;
  level = 1;
  int target = std::clamp(savedLevel, 1, kMaxSavedLevel);
  for (int l = 2; l <= target; ++l)
    LvlUpStats();
}

void PlayerManager::LoadGame() {
  if (haveData && loadedData) {
    const SaveData& d = *loadedData;
    curGoldCorns = std::min(maxGoldCorns, d.curGoldCorns);
    maxGoldCorns = d.maxGoldCorns;
    totalCornAmount = d.totalCornAmount;
    totalCornForGame = d.totalCornForGame;
    totalExp = std::max<int64_t>(0, d.totalExp);
    // In a season scene the houses are not bound yet: Load credits their food once they are.
    if (InMenu()) UpdateTotalCorn();
    if (SkinCatalogue* store = SkinStore()) {
      bool validSkin = d.curSkinSelected >= 0 && d.curSkinSelected < SkinCatalogue::kSkinCount;
      store->curSkinSelected = validSkin ? d.curSkinSelected : 7;
    }
    maxSleep = d.maxSleep > 0 ? d.maxSleep : 100;
    maxHungry = d.maxHungry > 0 ? d.maxHungry : 100;
    curSleep = std::clamp(d.curSleep, 0, maxSleep);
    curHungry = std::clamp(d.curHungry, 0, maxHungry);
    // A save from before the child grew in stages knew only that there was one.
    if (d.haveKid) {
      if (ChildGrowth* cm = Managers::children.get()) cm->ConvertLegacyKid();
    }
    haveKid = false;
    haveWife = d.haveWife;
    familyHouseId = d.familyHouseId;
    thirsty = d.thirsty;
    sleeping = d.sleeping;
    isDead = d.isDead;
    ApplyLevel(d.level);
    curExp = std::clamp(d.curExp, 0, std::max(0, maxExp - 1));
    RestoreHealth();
    if (d.haveSavePos) {
      savePos = {FiniteOr(d.savePosX, 0.0f), FiniteOr(d.savePosY, 0.0f),
                 FiniteOr(d.savePosZ, 0.0f)};
    }
    totalCornAmount = d.totalCornAmount;
    totalCornForGame = d.totalCornForGame;
    curGoldCorns = std::clamp(d.curGoldCorns, 0, std::max(0, d.maxGoldCorns));
    maxGoldCorns = d.maxGoldCorns;
    ApplyAds(d);
    dataLoaded = true;
  }
  if (ISettingsRecord* settings = Settings()) {
    if (haveData && loadedData) settings->ApplySave(*loadedData);
    settings->ApplyLoaded(haveData && loadedData);
  }
  dataLoadComplete = true;
}

void PlayerManager::ClearSave() {
  std::string why;
  if (SaveFileAccess* files = Store(&why)) files->Now([](SaveFileStore& s) { s.ClearPlayer(); });
  ForgetCreditedHouseFood();
}

void PlayerManager::ForgetCreditedHouseFood() {
  world().prefs().SetInt(kCreditedHouseFoodKey, 0);
}

}  // namespace acorn
