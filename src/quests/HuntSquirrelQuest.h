#pragma once

#include "quests/HuntQuest.h"

namespace acorn {

// Hunting other squirrels, from level 3.
class HuntSquirrelQuest : public HuntQuest {
 public:
  HuntSquirrelQuest() : HuntQuest(4, 3, AIid::SQUIRREL, 40) {}
  bool IsSatisfies() override;
};

}  // namespace acorn
