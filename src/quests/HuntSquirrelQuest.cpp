/*
 * Needs RequiredDone and LevelReached, with no limit on season.
 */
#include "quests/HuntSquirrelQuest.h"

namespace acorn {

bool HuntSquirrelQuest::IsSatisfies() {
  return RequiredDone() && LevelReached();
}

}  // namespace acorn
