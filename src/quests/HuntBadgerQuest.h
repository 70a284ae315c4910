#pragma once

#include "quests/HuntQuest.h"

namespace acorn {

// Hunting badgers, from level 3.
class HuntBadgerQuest : public HuntQuest {
 public:
  HuntBadgerQuest() : HuntQuest(21, 3, AIid::BADGER, 60) {}
  bool IsSatisfies() override;
};

}  // namespace acorn
