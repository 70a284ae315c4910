/*
 * Adds one for each house drop that Counts accepts and pays at the target.
 */
#include "quests/CollectQuest.h"

#include "platform/core/World.h"

namespace acorn {

int CollectQuest::StartTarget() {
  // The upper bound is exclusive: 3, 4 or 5.
  return world().random().Range(3, 6);
}

void CollectQuest::EventAction(QuestEvent e, int value1, int) {
  if (e != QuestEvent::DROP_IN_HOUSE || !Counts(value1)) return;
  ++curQuestProgress_;
  if (curQuestProgress_ >= neededQuestProgress_) {
    Complete(kReward);
    return;
  }
  WriteFraction();
}

}  // namespace acorn
