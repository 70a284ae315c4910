/*
 * Offers the drinking quest to a thirsty player with a house; one WATER_DRINKED event completes
 * it.
 */
#include "quests/ThirstQuest.h"

#include "core/PlayerManager.h"

namespace acorn {

bool ThirstQuest::IsSatisfies() {
  if (NoHouseYet()) return false;
  PlayerManager* player = Player();
  return player && player->thirsty;
}

void ThirstQuest::EventAction(QuestEvent e, int, int) {
  OneShot(e, QuestEvent::WATER_DRINKED, kReward);
}

}  // namespace acorn
