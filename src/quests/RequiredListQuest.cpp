/*
 * Provides the two gates for derived quests, required positions and level.
 */
#include "quests/RequiredListQuest.h"

#include "core/PlayerManager.h"
#include "quests/QuestManager.h"

namespace acorn {

bool RequiredListQuest::RequiredDone() const {
  QuestManager* quests = Quests();
  if (!quests) return false;
  for (int position : requireComplete) {
    // A position that can still be offered counts as not done and blocks this quest.
    if (quests->IsSatisfies(position)) return false;
  }
  return true;
}

bool RequiredListQuest::LevelReached() const {
  PlayerManager* player = Player();
  return player && player->level >= requiredLevel;
}

}  // namespace acorn
