#pragma once

#include "quests/HuntQuest.h"

namespace acorn {

// Hunting mice: the first hunt, open from the start.
class HuntMouseQuest : public HuntQuest {
 public:
  HuntMouseQuest() : HuntQuest(11, 0, AIid::MOUSE, 40) {}
  bool IsSatisfies() override;
};

}  // namespace acorn
