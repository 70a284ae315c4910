/*
 * Offers the sleep quest when the player's sleep value is under the threshold and the nest has
 * durability left; one SLEEPED event completes it.
 */
#include "quests/Sleep.h"

#include "core/PlayerManager.h"
#include "world/House.h"

namespace acorn {

bool Sleep::IsSatisfies() {
  if (NoHouseYet()) return false;
  House* house = PlayerHouse();
  PlayerManager* player = Player();
  return house && player && house->nestDurability > 0 &&
         player->curSleep < player->sleepEnableValue;
}

void Sleep::EventAction(QuestEvent e, int, int) {
  OneShot(e, QuestEvent::SLEEPED, kReward);
}

}  // namespace acorn
