/*
 * Offers the hunt in any season once RequiredDone and LevelReached hold.
 */
#include "quests/HuntBadgerQuest.h"

namespace acorn {

bool HuntBadgerQuest::IsSatisfies() {
  return RequiredDone() && LevelReached();
}

}  // namespace acorn
