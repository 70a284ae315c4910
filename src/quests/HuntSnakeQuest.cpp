/*
 * Offers the hunt outside winter once RequiredDone and LevelReached hold.
 */
#include "quests/HuntSnakeQuest.h"

namespace acorn {

bool HuntSnakeQuest::IsSatisfies() {
  return RequiredDone() && !Winter() && LevelReached();
}

}  // namespace acorn
