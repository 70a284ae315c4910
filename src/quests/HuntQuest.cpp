/*
 * Counts kills whose kind matches kind_ and pays at the target.
 */
#include "quests/HuntQuest.h"

#include "platform/core/World.h"

namespace acorn {

int HuntQuest::StartTarget() {
  // The upper bound is exclusive: 1 or 2.
  return world().random().Range(1, 3);
}

void HuntQuest::EventAction(QuestEvent e, int value1, int) {
  if (e != QuestEvent::AI_KILLED || value1 != ToInt(kind_)) return;
  ++curQuestProgress_;
  if (curQuestProgress_ == neededQuestProgress_) {
    // Two kills at 60 each pay 120.
    Complete(curQuestProgress_ * rewardPerKill_);
    return;
  }
  WriteFraction();
}

}  // namespace acorn
