/*
 * Offers the hunt whatever the season, given RequiredDone and LevelReached.
 */
#include "quests/HuntMouseQuest.h"

namespace acorn {

bool HuntMouseQuest::IsSatisfies() {
  return RequiredDone() && LevelReached();
}

}  // namespace acorn
