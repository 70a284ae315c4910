#pragma once

#include "quests/HuntQuest.h"

namespace acorn {

// Hunting snakes, from level 3; snakes sleep through the winter.
class HuntSnakeQuest : public HuntQuest {
 public:
  HuntSnakeQuest() : HuntQuest(12, 3, AIid::SNAKE, 50) {}
  bool IsSatisfies() override;
};

}  // namespace acorn
