#include "core/PlayerManager.h"

#include <algorithm>
#include <limits>

#include "core/IGameHud.h"
#include "core/Managers.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerScript.h"
#include "world/House.h"

// The player manager's experience and levels, and the currency: the money and the food stored
// in the houses.

namespace acorn {

namespace {

int SaturatedInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// ---------------------------------------------------------------- experience

void PlayerManager::ExpGain(int amount) {
  auto gain = static_cast<int>(expMultiplier * static_cast<float>(amount));
  totalExp += gain;
  curExp = SaturatedInt(static_cast<int64_t>(curExp) + gain);
  IGameHud* hud = Hud();
  bool hudShown = hud && hud->HudShown();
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

}  // namespace acorn
