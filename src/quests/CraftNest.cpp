/*
 * Mirrors the nest counters of the player's house instead of counting branches itself, so work
 * done before the quest began is included.
 */
#include "quests/CraftNest.h"

#include "world/House.h"

namespace acorn {

bool CraftNest::IsSatisfies() {
  House* house = PlayerHouse();
  return house && !house->haveNest;
}

int CraftNest::StartProgress() {
  House* house = PlayerHouse();
  return house ? house->curNest : 0;
}

int CraftNest::StartTarget() {
  House* house = PlayerHouse();
  return house ? house->completeNest : 1;
}

void CraftNest::CopyNest(const House& house) {
  curQuestProgress_ = house.curNest;
  neededQuestProgress_ = house.completeNest;
}

void CraftNest::EventAction(QuestEvent e, int value1, int) {
  House* house = PlayerHouse();
  if (!house) return;
  if (e == QuestEvent::DROP_IN_HOUSE && value1 == ToInt(ItemResource::BRANCH)) {
    // The counters are read as they stand when the event arrives, so the house must have added the
    // branch by then for it to show.
    CopyNest(*house);
    if (house->haveNest) {
      Complete(kReward);
      return;
    }
    WriteFraction();
    return;
  }
  if (e != QuestEvent::HOUSE_ENTER) return;
  if (house->haveNest) {
    CompleteAtTarget(kRewardNestFound);
    return;
  }
  CopyNest(*house);
  WriteFraction();
}

}  // namespace acorn
