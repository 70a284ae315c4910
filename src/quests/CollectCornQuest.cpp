/*
 * Offers the quest in any season and counts only items coded as CORN.
 */
#include "quests/CollectCornQuest.h"

namespace acorn {

bool CollectCornQuest::IsSatisfies() {
  return RequiredDone() && LevelReached();
}

bool CollectCornQuest::Counts(int itemResource) const {
  return itemResource == ToInt(ItemResource::CORN);
}

}  // namespace acorn
