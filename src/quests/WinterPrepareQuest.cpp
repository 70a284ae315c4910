/*
 * Measures the house's food against its capacity, first to decide whether to offer the quest, then
 * as its progress and target on each accepted drop.
 */
#include "quests/WinterPrepareQuest.h"

#include "core/Managers.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn {

bool WinterPrepareQuest::IsSatisfies() {
  if (NoHouseYet()) return false;
  SeasonManager* seasons = Managers::seasonManager.get();
  House* house = PlayerHouse();
  if (!seasons || !house || seasons->curSeason != Season::SUMMER) return false;
  float summer = seasons->season_Interval_Min[ToInt(Season::SUMMER)];
  // The first test also keeps the division from a zero length. With a summer of 10, the season
  // counter must have reached 8.
  if (summer <= 0.0f || seasons->curSeason_Cooldown_Mins / summer < kLateSummer) return false;
  return house->curFood < house->maxFood / 2;
}

int WinterPrepareQuest::StartProgress() {
  House* house = PlayerHouse();
  return house ? house->curFood : 0;
}

int WinterPrepareQuest::StartTarget() {
  House* house = PlayerHouse();
  return house ? house->maxFood : 1;
}

void WinterPrepareQuest::EventAction(QuestEvent e, int value1, int) {
  if (e != QuestEvent::DROP_IN_HOUSE || value1 < 0 || value1 > 9) return;
  House* house = PlayerHouse();
  if (!house) return;
  if (house->curFood >= house->maxFood) {
    CompleteAtTarget(kReward);
    return;
  }
  // The target is read again too, so the fraction follows a changed capacity.
  curQuestProgress_ = house->curFood;
  neededQuestProgress_ = house->maxFood;
  WriteFraction();
}

}  // namespace acorn
