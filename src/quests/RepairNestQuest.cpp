/*
 * Tracks the durability of one house's nest: a nest at 64 is below 70, so the quest can start at
 * 64 of 100, and it completes at 100.
 */
#include "quests/RepairNestQuest.h"

#include "world/House.h"

namespace acorn {

bool RepairNestQuest::IsSatisfies() {
  House* house = PlayerHouse();
  return house && house->haveNest && house->nestDurability < minDurabilityForQuest;
}

int RepairNestQuest::StartProgress() {
  House* house = PlayerHouse();
  // Remembers the house so that EventAction can ignore branches dropped elsewhere.
  houseId = house ? house->houseId : -1;
  return house ? house->nestDurability : 0;
}

void RepairNestQuest::EventAction(QuestEvent e, int value1, int) {
  if (e != QuestEvent::DROP_IN_HOUSE || value1 != ToInt(ItemResource::BRANCH)) return;
  House* house = PlayerHouse();
  if (!house || house->houseId != houseId) return;  // branches for another house's nest
  curQuestProgress_ = house->nestDurability;
  if (curQuestProgress_ == kFullDurability) {
    Complete(kReward);
    return;
  }
  WriteFraction();
}

}  // namespace acorn
