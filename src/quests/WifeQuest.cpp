/*
 * Offers the mate quest outside winter to a player of sufficient level without a mate; one
 * HAVE_WIFE event completes it.
 */
#include "quests/WifeQuest.h"

#include "core/PlayerManager.h"

namespace acorn {

bool WifeQuest::IsSatisfies() {
  if (NoHouseYet()) return false;
  PlayerManager* player = Player();
  return player && !Winter() && player->level >= player->levelRequiredForWife && !player->haveWife;
}

void WifeQuest::EventAction(QuestEvent e, int, int) {
  OneShot(e, QuestEvent::HAVE_WIFE, kReward);
}

}  // namespace acorn
