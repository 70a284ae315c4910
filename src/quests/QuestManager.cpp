#include "quests/QuestManager.h"

namespace acorn {

void QuestManager::Init() {}

}  // namespace acorn
