/*
 * Offers the quest outside winter and counts only items coded as MUSHROOM.
 */
#include "quests/CollectMushroomQuest.h"

namespace acorn {

bool CollectMushroomQuest::IsSatisfies() {
  return RequiredDone() && !Winter() && LevelReached();
}

bool CollectMushroomQuest::Counts(int itemResource) const {
  return itemResource == ToInt(ItemResource::MUSHROOM);
}

}  // namespace acorn
