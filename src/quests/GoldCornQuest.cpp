/*
 * IsSatisfies always refuses; a GOLD_CORN_FINDED event would complete a running quest.
 */
#include "quests/GoldCornQuest.h"

namespace acorn {

bool GoldCornQuest::IsSatisfies() {
  return false;
}

void GoldCornQuest::EventAction(QuestEvent e, int, int) {
  OneShot(e, QuestEvent::GOLD_CORN_FINDED, kReward);
}

}  // namespace acorn
