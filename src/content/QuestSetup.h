#pragma once

#include "platform/core/GameObject.h"

namespace acorn {

// Builds the quest manager, its spawner and the quest list on the persistent "QuestManager"
// object: under it an inactive template and an inactive availability instance per position.
void BuildQuestManager(platform::GameObject& questManagerObject);

}  // namespace acorn
