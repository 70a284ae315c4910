/*
 * Offers the quest outside winter and counts only items coded as BERRY.
 */
#include "quests/CollectBerryQuest.h"

namespace acorn {

bool CollectBerryQuest::IsSatisfies() {
  return RequiredDone() && !Winter() && LevelReached();
}

bool CollectBerryQuest::Counts(int itemResource) const {
  return itemResource == ToInt(ItemResource::BERRY);
}

}  // namespace acorn
