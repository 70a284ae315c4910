/*
 * Shows the food in the house as progress, refreshed by a routine, while completion comes from the
 * HAVE_CHILD event alone. Reaching the shown target therefore pays nothing by itself.
 */
#include "quests/ChildQuest.h"

#include "core/PlayerManager.h"
#include "world/House.h"

namespace acorn {

bool ChildQuest::IsSatisfies() {
  if (NoHouseYet()) return false;
  PlayerManager* player = Player();
  return player && player->haveWife && ChildStage() == 0 && !Winter();
}

// The cast drops the fraction and the 1 lifts the result above the share: 0.5 of a maxFood of 20
// gives 11. Without a player the result is 1.
int ChildQuest::FoodNeeded(const House& house) {
  PlayerManager* player = Player();
  float share = player ? player->foodForChild : 0.0f;
  return static_cast<int>(share * static_cast<float>(house.maxFood)) + 1;
}

int ChildQuest::StartProgress() {
  House* house = PlayerHouse();
  return house ? house->curFood : 0;
}

int ChildQuest::StartTarget() {
  House* house = PlayerHouse();
  return house ? FoodNeeded(*house) : 1;
}

void ChildQuest::OnInit() {
  StartRoutine(FoodProgress());
}

platform::Routine ChildQuest::FoodProgress() {
  for (;;) {
    ApplyFoodRule();
    WriteFraction();
    co_await platform::Wait::Seconds(0.3f);
  }
}

void ChildQuest::ApplyFoodRule() {
  House* house = PlayerHouse();
  PlayerManager* player = Player();
  if (!house || !player) return;
  // A house with no food capacity counts as empty, which avoids a division by zero.
  float share = house->maxFood > 0
                    ? static_cast<float>(house->curFood) / static_cast<float>(house->maxFood)
                    : 0.0f;
  if (share >= player->foodForChild) {
    curQuestProgress_ = 0;  // the food for a child is ready
    neededQuestProgress_ = 1;
    return;
  }
  // In a house other than the family's, the last progress and target stay as they were.
  if (house->houseId != player->familyHouseId) return;
  curQuestProgress_ = house->curFood;
  neededQuestProgress_ = FoodNeeded(*house);
}

void ChildQuest::EventAction(QuestEvent e, int, int) {
  if (e != QuestEvent::HAVE_CHILD) return;
  CompleteAtTarget(kReward);
}

}  // namespace acorn
