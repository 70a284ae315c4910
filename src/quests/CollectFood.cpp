#include "quests/CollectFood.h"

#include "core/PlayerManager.h"

namespace acorn {

bool CollectFood::IsSatisfies() {
  if (!RequiredDone()) return false;
  PlayerManager* player = Player();
  return player && player->level >= requiredLevel && player->level <= maxLevel;
}

bool CollectFood::Counts(int itemResource) const {
  // Berries, mushrooms and acorns; bad food is never stored and branches build nests.
  return itemResource >= 0 && itemResource <= 9;
}

}  // namespace acorn
