#include "core/PlayerManager.h"

#include <algorithm>
#include <limits>

#include "core/Managers.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "ui/WindowManager.h"
#include "ui/WindowStore.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

int SaturatedInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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

WindowStore* PlayerManager::Store() const {
  WindowManager* wm = Managers::windowManager.get();
  return wm ? wm->windowStore.get() : nullptr;
}

void PlayerManager::Load(platform::Scene& scene) {
  if (scene.name() == "Menu" || scene.name() == "Preload") return;
  BindSeasonScene();
  BindHouses();
  wifeBillboard = world().Find("WifeBillboard");
  foodHeapBillboard = world().Find("FoodHeapBillboard");
  foodHeapText = world().Find("FoodHeapText");
  PlacePlayer();
  if (InSummerScene()) BindWifes();
  BindSkin();
  Log(" level loaded");
}

void PlayerManager::BindSeasonScene() {
  squirrel = world().Find("Squirrel");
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

void PlayerManager::PlacePlayer() {
  if (house || !squirrel) return;
  squirrel->transform().SetPosition(playerStartPos);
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

void PlayerManager::BindSkin() {
  wingsObj = world().Find("wings");
  if (wingsObj) wingsObj->SetActive(false);
  bodyObj = world().Find("PlayerBody");
  WindowStore* store = Store();
  if (!store) return;
  // A season change loads a new scene with the skin already worn: take off what this run put
  // on the fields that survive scene loads, or the bonus would stack at every change.
  if (appliedPersistentSkin_ != -1) EquipPersistent(appliedPersistentSkin_, -1);
  appliedPersistentSkin_ = -1;
  EquipSkin(store->curSkinSelected, true);
}

// ---------------------------------------------------------------- experience

void PlayerManager::ExpGain(int amount) {
  auto gain = static_cast<int>(expMultiplier * static_cast<float>(amount));
  totalExp += gain;
  curExp = SaturatedInt(static_cast<int64_t>(curExp) + gain);
  if (curExp >= maxExp) {
    if (SoundManager* sound = Managers::soundManager.get()) {
      sound->PlayAudioClip(SoundIndex::QUEST_COMPLETE);
    }
  }
  while (curExp >= maxExp && maxExp > 0) {
    curExp -= maxExp;
    LvlUpStats();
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

void PlayerManager::UpdateTotalCorn() {
  if (InMenu()) {
    totalCornAmount = Money;
    return;
  }
  int64_t sum = 0;
  for (const auto& h : houses) {
    if (h) sum += h->curFood;
  }
  int credited = world().prefs().GetInt(kCreditedHouseFoodKey, 0);
  ChangeMoney(sum - credited);
  world().prefs().SetInt(kCreditedHouseFoodKey, SaturatedInt(sum));
  totalCornAmount = Money;
}

void PlayerManager::SpendCorn(int amount) {
  if (InMenu()) return;
  int rest = amount;
  if (House* h = house.get(); h && h->curFood > 0) {
    int before = h->curFood;
    h->curFood = std::max(0, h->curFood - rest);
    if (before >= rest) return;
    rest -= before;
  }
  for (const auto& ref : houses) {
    House* h = ref.get();
    if (!h || rest <= 0) continue;
    if (h->curFood >= rest) {
      h->curFood -= rest;
      return;
    }
    rest -= h->curFood;
    h->curFood = 0;
  }
}

void PlayerManager::AddCorn(int amount) {
  totalCornForGame = SaturatedInt(static_cast<int64_t>(totalCornForGame) + amount);
  if (InMenu()) return;
  int rest = amount;
  auto fill = [&rest](House& h) {
    int room = std::max(0, h.maxFood - h.curFood);
    int put = std::min(room, rest);
    h.curFood += put;
    rest -= put;
  };
  if (House* h = house.get()) fill(*h);
  for (const auto& ref : houses) {
    if (rest <= 0) break;
    if (House* h = ref.get()) fill(*h);
  }
}

void PlayerManager::AddMoney() {
  ChangeMoney(500);
}

// ---------------------------------------------------------------- skins

void PlayerManager::EquipSkin(int skinInd, bool equipOn) {
  if (skinInd != -1) {
    if (equipOn) {
      Equip(skinInd, 1);
      if (WindowStore* store = Store()) store->curSkinSelected = skinInd;
    } else {
      Equip(skinInd, -1);
    }
  }
}

void PlayerManager::EquipPersistent(int index, int equipStatus) {
  WindowStore* store = Store();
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
  WindowStore* store = Store();
  if (!store) return;
  EquipPersistent(index, equipStatus);
  if (equipStatus > 0) appliedPersistentSkin_ = index;
  if (equipStatus < 0 && appliedPersistentSkin_ == index) appliedPersistentSkin_ = -1;
  switch (index) {
    case 4:
      beastAggressionEnabled = equipStatus == -1;
      break;
    case 6:
      maxHealth += equipStatus * store->cyborg_healthInc;
      break;
    default:
      break;
  }
}

}  // namespace acorn
