/*
 * IsSatisfies always refuses; a TERRITORY_EXPLORED event would complete a running quest.
 */
#include "quests/ExploreQuest.h"

namespace acorn {

bool ExploreQuest::IsSatisfies() {
  return false;
}

void ExploreQuest::EventAction(QuestEvent e, int, int) {
  OneShot(e, QuestEvent::TERRITORY_EXPLORED, kReward);
}

}  // namespace acorn
