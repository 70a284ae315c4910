/*
 * IsSatisfies always refuses; an ICE_CORN_FINDED event would complete a running quest.
 */
#include "quests/IceCornQuest.h"

namespace acorn {

bool IceCornQuest::IsSatisfies() {
  return false;
}

void IceCornQuest::EventAction(QuestEvent e, int, int) {
  OneShot(e, QuestEvent::ICE_CORN_FINDED, kReward);
}

}  // namespace acorn
