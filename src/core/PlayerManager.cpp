#include "core/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Managers.h"
#include "core/SoundManager.h"
#include "family/ChildManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "player/HudLink.h"
#include "player/OrbitCamera.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"
#include "services/AdScript.h"
#include "services/GPScript.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "ui/WindowSettings.h"
#include "ui/WindowStore.h"
#include "world/GoldCorn.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

int SaturatedInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float FiniteOr(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void PlayerManager::Init() {
  platform::Ref<PlayerManager> self(this);
  world().AddSceneLoadedHandler([self](platform::Scene& scene) {
    if (self) self->Load(scene);
  });
}

void PlayerManager::Awake() {
  Money = world().prefs().GetInt(kMoneyKey, 1000);
  startMaxExp_ = maxExp;
  startMaxHealth_ = maxHealth;
  startAttackDamage_ = attackDamage;
}

void PlayerManager::Update() {
  totalCornAmount = Money;
}

void PlayerManager::OnApplicationPause(bool) {
  if (!dataLoadComplete) return;
  if (curHealth <= 0 || isDead) {
    House* h = house.get();
    savePos = h && h->houseEnter ? h->houseEnter->transform().position() : playerStartPos;
  }
  SaveGame();
}

void PlayerManager::OnApplicationQuit() {
  OnApplicationPause(true);
}

bool PlayerManager::InMenu() const {
  WindowManager* wm = Managers::windowManager.get();
  return wm && wm->levelName == "Menu";
}

bool PlayerManager::InSummerScene() const {
  WindowManager* wm = Managers::windowManager.get();
  SeasonManager* sm = Managers::seasonManager.get();
  return wm && sm && wm->levelName == sm->SummerScene();
}

bool PlayerManager::InWinterScene() const {
  WindowManager* wm = Managers::windowManager.get();
  SeasonManager* sm = Managers::seasonManager.get();
  return wm && sm && wm->levelName == sm->seasonScenes[1];
}

WindowStore* PlayerManager::SkinStore() const {
  WindowManager* wm = Managers::windowManager.get();
  return wm ? wm->windowStore.get() : nullptr;
}

WindowSettings* PlayerManager::Settings() const {
  WindowManager* wm = Managers::windowManager.get();
  return wm ? wm->windowSettings.get() : nullptr;
}

void PlayerManager::Load(platform::Scene& scene) {
  if (scene.name() == "Preload") return;
  if (scene.name() == "Menu") {
    if (clearSave) ClearSave();
    LoadData();
    if (adScript) adScript->StartRewarder();
    return;
  }
  LoadData();
  BindSeasonScene();
  if (WindowGame* hud = HudLink::Hud())
    HudLink::Bind(*hud, playerScript.get(), playerMove.get(), orbitCamera.get());
  BindHouses();
  ApplyHouses();
  UpdateTotalCorn();
  wifeBillboard = world().Find("WifeBillboard");
  foodHeapBillboard = world().Find("FoodHeapBillboard");
  foodHeapText = world().Find("FoodHeapText");
  // The markers belong over a house's heap and mate: a house's refresh shows them. Left on,
  // they stood where they were made, their labels floating on the grass near the start.
  if (wifeBillboard) wifeBillboard->SetActive(false);
  if (foodHeapBillboard) foodHeapBillboard->SetActive(false);
  PlacePlayer();
  if (InSummerScene()) {
    BindWifes();
    BindGoldCorns();
  }
  BindSkin();
  // The saved share is of the maximum with the worn skin: restore it once that skin is on.
  RestoreHealth();
  ResumeQuest();
  Log(" level loaded");
  if (adScript) adScript->AdLoad();
  WakePlayer();
  RefreshHud();
}

void PlayerManager::RefreshHud() {
  WindowGame* hud = HudLink::Hud();
  if (!hud) return;
  hud->HealthBarUpdate();
  hud->HungryBarUpdate();
  hud->SleepBarUpdate();
  hud->EXPBarUpdate();
  hud->LevelBarUpdate();
}

void PlayerManager::BindSeasonScene() {
  squirrel = world().Find("Squirrel");
  playerScript = squirrel ? squirrel->GetComponent<PlayerScript>() : nullptr;
  playerMove = squirrel ? squirrel->GetComponent<PlayerMove>() : nullptr;
  platform::Camera* camera = platform::Camera::main(world());
  orbitCamera = camera ? camera->GetComponent<OrbitCamera>() : nullptr;
  slotToPick = world().Find("SlotToPick");
  slotToDrop = world().Find("SlotToDrop");
}

void PlayerManager::BindHouses() {
  houses.clear();
  house = nullptr;
  platform::GameObject* root = world().Find("Houses");
  if (!root) return;
  for (House* h : root->GetComponentsInChildren<House>())
    houses.emplace_back(h);
}

void PlayerManager::ApplyHouses() {
  if (!haveData || !loadedData || !loadedData->houses) return;
  const std::vector<HouseData>& saved = *loadedData->houses;
  for (size_t i = 0; i < houses.size() && i < saved.size(); ++i) {
    House* h = houses[i].get();
    if (!h) continue;
    const HouseData& d = saved[i];
    h->curFood = d.curFood;
    h->maxFood = d.maxFood;
    h->curNest = d.curNest;
    h->completeNest = d.completeNest;
    h->haveNest = d.haveNest;
    h->playerVisited = d.isVisited;
    h->nestDurability = d.nestDurability;
    if (h->houseId == loadedData->lastHouseId) house = h;
  }
}

void PlayerManager::PlacePlayer() {
  if (house && playerScript) {
    playerScript->EnterHouseButton();
    return;
  }
  if (house || !squirrel) return;
  squirrel->transform().SetPosition(playerStartPos);
}

// Without an advert break pending, a player saved dead comes back to life and nobody sleeps
// through a scene load.
void PlayerManager::WakePlayer() {
  if (adScript && adScript->adPause) {
    // A break was due when the game stopped: a sleeping or dead player goes on waiting for it.
    if (!(sleeping || isDead || curHealth <= 0)) return;
    sleeping = true;
    if (WindowGame* hud = HudLink::Hud()) hud->BlockScreen(ActionPauseType::SLEEP, true);
    return;
  }
  if ((isDead || curHealth <= 0) && playerScript) playerScript->Respawn();
  sleeping = false;
}

void PlayerManager::RefreshButtons() {
  if (playerScript) playerScript->UpdateButtons();
}

void PlayerManager::BindWifes() {
  wifeObjs = world().Find("wifes");
  if (!wifeObjs) return;
  if (haveWife) {
    world().Destroy(*wifeObjs);
    return;
  }
  wifeObjs->SetActive(level >= levelRequiredForWife);
}

void PlayerManager::BindGoldCorns() {
  goldCorns.clear();
  platform::GameObject* root = world().Find("GoldCorns");
  if (!root) return;
  for (GoldCorn* corn : root->GetComponentsInChildren<GoldCorn>())
    goldCorns.emplace_back(corn);
  const std::vector<bool>* saved =
      haveData && loadedData && loadedData->goldCornsState ? &*loadedData->goldCornsState : nullptr;
  // Every acorn gets its id and visibility; only those the record has an entry for take their
  // found state from it (a shorter list comes from a forest with fewer acorns).
  bool signedIn = gpScript && gpScript->authenticated;
  for (size_t i = 0; i < goldCorns.size(); ++i) {
    GoldCorn* corn = goldCorns[i].get();
    corn->cornId = static_cast<int>(i);
    if (saved && i < saved->size()) corn->isPiked = (*saved)[i];
    corn->gameObject().SetActive(signedIn && !corn->isPiked && curGoldCorns < kGoldCornLimit);
  }
}

void PlayerManager::RefreshGoldCornVisibility() {
  WindowManager* wm = Managers::windowManager.get();
  if (!wm || wm->levelName != "Main") return;
  bool signedIn = gpScript && gpScript->authenticated;
  for (size_t i = 0; i < goldCorns.size(); ++i) {
    GoldCorn* corn = goldCorns[i].get();
    if (!corn) continue;
    corn->cornId = static_cast<int>(i);
    corn->gameObject().SetActive(signedIn && !corn->isPiked && curGoldCorns < kGoldCornLimit);
  }
}

void PlayerManager::ResumeQuest() {
  QuestManager* quests = Managers::questManager.get();
  QuestSpawner* spawner = quests ? quests->questSpawner.get() : nullptr;
  if (!spawner) return;
  int saved = haveData && loadedData ? loadedData->curQuestId : -1;
  // An index outside the list comes from an edited or older file: treat it as no quest.
  if (saved >= 0 && saved < quests->Count()) {
    spawner->LoadQuest(saved, loadedData->curQuestProgress, loadedData->neededQuestProgress);
    return;
  }
  if (!house) {
    spawner->PrepareFirst();
    return;
  }
  spawner->Prepare();
}

void PlayerManager::FillQuest(SaveData& r) const {
  QuestManager* quests = Managers::questManager.get();
  QuestSpawner* spawner = quests ? quests->questSpawner.get() : nullptr;
  IQuest* quest = spawner ? spawner->curQuest() : nullptr;
  r.curQuestId = quest ? spawner->curQuestIndex : -1;
  r.curQuestProgress = quest ? quest->curQuestProgress() : 0;
  r.neededQuestProgress = quest ? quest->neededQuestProgress() : 0;
}

void PlayerManager::BindSkin() {
  wingsObj = world().Find("wings");
  if (wingsObj) wingsObj->SetActive(false);
  bodyObj = world().Find("PlayerBody");
  WindowStore* store = SkinStore();
  if (!store) return;
  // A season change loads a new scene with the skin already worn: take off what this run put
  // on the fields that survive scene loads, or the bonus would stack at every change.
  if (appliedPersistentSkin_ != -1) EquipPersistent(appliedPersistentSkin_, -1);
  appliedPersistentSkin_ = -1;
  EquipSkin(store->curSkinSelected, true);
}

// ---------------------------------------------------------------- save files

SaveFileStore* PlayerManager::Store(std::string* why) {
  const std::string& path = world().persistentDataPath();
  if (path.empty()) {
    // Without a data folder "path + name" would land in the working directory.
    *why = "no data folder";
    return nullptr;
  }
  if (!files_) {
    platform::World* w = &world();
    files_.emplace(path, [w](const std::string& line) { w->log().Write(line); });
  }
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
  r.maxHealth = maxHealth;
  r.isDead = isDead;
  r.curHungry = curHungry;
  r.maxHungry = maxHungry;
  r.curSleep = curSleep;
  r.maxSleep = maxSleep;
  r.curExp = curExp;
  r.maxExp = maxExp;
  r.totalExp = totalExp;
  r.level = level;
  r.thirsty = thirsty;
  r.sleeping = sleeping;
  r.lastHouseId = house ? house->houseId : -1;
  r.savePosX = savePos.x;
  r.savePosY = savePos.y;
  r.savePosZ = savePos.z;
  r.haveSavePos = savePos != glm::vec3(0.0f);
  r.haveWife = haveWife;
  r.haveKid = haveKid;
  r.familyHouseId = familyHouseId;
  std::vector<HouseData> saved;
  for (const auto& ref : houses) {
    const House* h = ref.get();
    if (!h) continue;
    // The id rides along (the format has room for it) so "Menu" can find the current house's
    // record; the load still matches records to houses by position.
    saved.push_back({h->houseId, h->curFood, h->maxFood, h->curNest, h->completeNest, h->haveNest,
                     h->nestDurability, h->playerVisited});
  }
  r.houses = std::move(saved);
  if (InSummerScene()) {
    std::vector<bool> found;
    for (const auto& corn : goldCorns)
      found.push_back(corn && corn->isPiked);
    r.goldCornsState = std::move(found);
  }
  r.totalCornAmount = totalCornAmount;
  r.totalCornForGame = totalCornForGame;
  r.curGoldCorns = curGoldCorns;
  r.maxGoldCorns = maxGoldCorns;
  FillQuest(r);
}

void PlayerManager::FillInMenu(SaveData& r) {
  UpdateTotalCorn();
  r.curGoldCorns = curGoldCorns;
  r.totalCornAmount = totalCornAmount;
  r.totalCornForGame = totalCornForGame;
  r.curHealth = HealthPercent();
  r.maxHealth = maxHealth;
  r.curHungry = curHungry;
  r.maxHungry = maxHungry;
  r.curExp = curExp;
  r.maxExp = maxExp;
  r.totalExp = totalExp;
  r.level = level;
  r.curSleep = curSleep;
  r.maxSleep = maxSleep;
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
  SaveFileStore* files = Store(&why);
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
  if (WindowStore* store = SkinStore()) record.curSkinSelected = store->curSkinSelected;
  if (WindowSettings* settings = Settings()) settings->FillSave(record);
  FillAds(record);
  loadedData = record;
  files->SavePlayer(record, useCheckSum);
}

void PlayerManager::LoadData() {
  std::string why;
  SaveFileStore* files = Store(&why);
  if (!files) {
    haveData = false;
    LoadGame();
    return;
  }
  PlayerSaveLoad result = files->LoadPlayer(useCheckSum);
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
    if (WindowStore* store = SkinStore()) {
      bool validSkin = d.curSkinSelected >= 0 && d.curSkinSelected < WindowStore::kSkinCount;
      store->curSkinSelected = validSkin ? d.curSkinSelected : 7;
    }
    maxSleep = d.maxSleep > 0 ? d.maxSleep : 100;
    maxHungry = d.maxHungry > 0 ? d.maxHungry : 100;
    curSleep = std::clamp(d.curSleep, 0, maxSleep);
    curHungry = std::clamp(d.curHungry, 0, maxHungry);
    // A save from before the child grew in stages knew only that there was one.
    if (d.haveKid) {
      if (ChildManager* cm = Managers::childManager.get()) cm->ConvertLegacyKid();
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
  if (WindowSettings* settings = Settings()) {
    if (haveData && loadedData) settings->ApplySave(*loadedData);
    settings->ApplyLoaded(haveData && loadedData);
  }
  dataLoadComplete = true;
}

void PlayerManager::ClearSave() {
  std::string why;
  if (SaveFileStore* files = Store(&why)) files->ClearPlayer();
  ForgetCreditedHouseFood();
}

void PlayerManager::ForgetCreditedHouseFood() {
  world().prefs().SetInt(kCreditedHouseFoodKey, 0);
}

// ---------------------------------------------------------------- experience

void PlayerManager::ExpGain(int amount) {
  auto gain = static_cast<int>(expMultiplier * static_cast<float>(amount));
  totalExp += gain;
  curExp = SaturatedInt(static_cast<int64_t>(curExp) + gain);
  WindowGame* hud = HudLink::Hud();
  bool hudShown = hud && hud->IsShown();
  bool showLevelUp = false;
  if (curExp >= maxExp) {
    if (SoundManager* sound = Managers::soundManager.get()) {
      sound->PlayAudioClip(SoundIndex::QUEST_COMPLETE);
    }
    if (hudShown) {
      if (playerScript && playerScript->levelParticle) playerScript->levelParticle->Play();
      showLevelUp = true;
    }
  }
  while (curExp >= maxExp && maxExp > 0) {
    curExp -= maxExp;
    LvlUpStats();
  }
  if (hud) {
    if (showLevelUp) hud->LevelUp();
    if (hudShown) hud->EXPBarUpdate();
    hud->LevelBarUpdate();
  }
  if (InSummerScene() && level >= levelRequiredForWife && wifeObjs && !haveWife) {
    wifeObjs->SetActive(true);
  }
}

void PlayerManager::LvlUpStats() {
  maxExp += maxExpPerLevel;
  level += 1;
  maxHealth += healthPerLevel;
  curHealth += healthPerLevel;
  if (level % 3 == 0) attackDamage += attackPerLevel;
}

// ---------------------------------------------------------------- currency

void PlayerManager::ChangeMoney(int64_t delta) {
  Money = SaturatedInt(static_cast<int64_t>(Money) + delta);
  world().prefs().SetInt(kMoneyKey, Money);
}

// The record of the house with `houseId`; none for -1 or an id no record carries (files written
// before the ids were saved carry 0 in every record, which no house of ours has).
PlayerManager::HouseData* PlayerManager::MenuHouse(std::vector<HouseData>& saved, int houseId) {
  if (houseId == -1) return nullptr;
  auto found = std::find_if(saved.begin(), saved.end(),
                            [houseId](const HouseData& h) { return h.houseId == houseId; });
  return found != saved.end() ? &*found : nullptr;
}

std::vector<PlayerManager::HouseData>* PlayerManager::MenuHouses() {
  if (!loadedData || !loadedData->houses) return nullptr;
  return &*loadedData->houses;
}

int PlayerManager::SumHouseFood() {
  int64_t sum = 0;
  if (InMenu()) {
    if (auto* saved = MenuHouses()) {
      for (const HouseData& h : *saved)
        sum += h.curFood;
    }
  } else {
    for (const auto& h : houses) {
      if (h) sum += h->curFood;
    }
  }
  return SaturatedInt(sum);
}

// Money is the player's corns plus the food stored in the houses of the current save. The
// food part is "CreditedHouseFood": every call adds to Money only how much the stock grew (or
// takes off how much it shrank) since the last call, so the same food is never counted twice.
// The stock is the loaded record's houses in "Menu" and the scene's houses once their saved food
// is applied. Clearing the player record, or starting without one, sets the credit to zero: the
// corns already credited stay the player's, and the new houses count from nothing.
void PlayerManager::UpdateTotalCorn() {
  if (InMenu() && !MenuHouses()) {
    totalCornAmount = Money;
    return;
  }
  int sum = SumHouseFood();
  int credited = world().prefs().GetInt(kCreditedHouseFoodKey, 0);
  ChangeMoney(static_cast<int64_t>(sum) - credited);
  world().prefs().SetInt(kCreditedHouseFoodKey, sum);
  totalCornAmount = Money;
}

namespace {

// Takes `rest` from one store of food; returns the part still owed.
int TakeFood(int& food, int rest) {
  if (food >= rest) {
    food -= rest;
    return 0;
  }
  rest -= food;
  food = 0;
  return rest;
}

int PutFood(int& food, int capacity, int rest) {
  int put = std::min(std::max(0, capacity - food), rest);
  food += put;
  return rest - put;
}

}  // namespace

void PlayerManager::SpendCorn(int amount) {
  int rest = amount;
  if (InMenu()) {
    std::vector<HouseData>* saved = MenuHouses();
    if (!saved) return;
    if (HouseData* current = MenuHouse(*saved, loadedData->lastHouseId))
      rest = TakeFood(current->curFood, rest);
    for (HouseData& h : *saved) {
      if (rest <= 0) break;
      rest = TakeFood(h.curFood, rest);
    }
    return;
  }
  if (House* h = house.get(); h && h->curFood > 0) {
    rest = TakeFood(h->curFood, rest);
    h->HouseStateUpdate();
  }
  for (const auto& ref : houses) {
    if (rest <= 0) break;
    if (House* h = ref.get()) rest = TakeFood(h->curFood, rest);
  }
  RefreshButtons();
}

void PlayerManager::AddCorn(int amount) {
  totalCornForGame = SaturatedInt(static_cast<int64_t>(totalCornForGame) + amount);
  int rest = amount;
  if (InMenu()) {
    std::vector<HouseData>* saved = MenuHouses();
    if (!saved || saved->empty()) return;
    if (HouseData* current = MenuHouse(*saved, loadedData->lastHouseId))
      rest = PutFood(current->curFood, current->maxFood, rest);
    for (HouseData& h : *saved) {
      if (rest <= 0) break;
      rest = PutFood(h.curFood, h.maxFood, rest);
    }
    return;
  }
  if (House* h = house.get()) {
    rest = PutFood(h->curFood, h->maxFood, rest);
    h->HouseStateUpdate();
  }
  for (const auto& ref : houses) {
    if (rest <= 0) break;
    if (House* h = ref.get()) rest = PutFood(h->curFood, h->maxFood, rest);
  }
  RefreshButtons();
}

void PlayerManager::AddMoney() {
  ChangeMoney(500);
}

// ---------------------------------------------------------------- skins

void PlayerManager::EquipSkin(int skinInd, bool equipOn) {
  if (skinInd != -1) {
    if (equipOn) {
      Equip(skinInd, 1);
      if (WindowStore* store = SkinStore()) store->curSkinSelected = skinInd;
    } else {
      Equip(skinInd, -1);
    }
  }
  UpdateSkinMesh();
}

void PlayerManager::EquipPersistent(int index, int equipStatus) {
  WindowStore* store = SkinStore();
  if (!store) return;
  auto s = static_cast<float>(equipStatus);
  switch (index) {
    case 1:
      expMultiplier += s * store->gray_ExpMultiplierInc;
      break;
    case 2:
      foodChanceInc += s * store->druid_SpawnFoodChanceInc;
      branchChanceInc += s * store->druid_SpawnBranchChanceInc;
      break;
    case 3:
      foodStoreQualityInc += equipStatus * store->gold_IncreaseFoodQualityValue;
      break;
    case 6:
      attackMultiplier += s * store->cyborg_attackDamageInc;
      break;
    case 8:
      freezeResist += s * store->ice_freezeResist;
      break;
    default:
      break;
  }
}

void PlayerManager::Equip(int index, int equipStatus) {
  WindowStore* store = SkinStore();
  if (!store) return;
  EquipPersistent(index, equipStatus);
  if (equipStatus > 0) appliedPersistentSkin_ = index;
  if (equipStatus < 0 && appliedPersistentSkin_ == index) appliedPersistentSkin_ = -1;
  switch (index) {
    case 4:
      beastAggressionEnabled = equipStatus == -1;
      break;
    case 0:
      if (playerMove) playerMove->jumpSpeed += static_cast<float>(equipStatus) * store->ace_JumpInc;
      break;
    case 5:
      if (playerMove)
        playerMove->moveSpeed += static_cast<float>(equipStatus) * store->storm_MoveSpeedInc;
      break;
    case 6:
      maxHealth += equipStatus * store->cyborg_healthInc;
      break;
    default:
      break;
  }
}

namespace {

void SetMainTexture(platform::GameObject* object,
                    const std::shared_ptr<const platform::Image>& image) {
  if (!object || !image) return;
  auto* renderer = object->GetComponent<platform::MeshRenderer>();
  if (!renderer) return;
  auto texture = std::make_shared<platform::Texture>();
  texture->name = image->name;
  texture->image = image;
  renderer->material().mainTexture = texture;
}

}  // namespace

void PlayerManager::UpdateSkinMesh() {
  WindowStore* store = SkinStore();
  if (!store || store->curSkinSelected < 0) return;
  auto skin = static_cast<size_t>(store->curSkinSelected);
  if (skin < store->skinBodyTextures.size())
    SetMainTexture(bodyObj.get(), store->skinBodyTextures[skin]);
  if (skin < store->skinWingsTextures.size())
    SetMainTexture(wingsObj.get(), store->skinWingsTextures[skin]);
}

}  // namespace acorn
