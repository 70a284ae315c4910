#pragma once

#include "quests/CollectQuest.h"

namespace acorn {

// Storing any good food: the young player's first errand, for levels 0 to 2.
class CollectFood : public CollectQuest {
 public:
  int maxLevel = 2;

  CollectFood() : CollectQuest(5, 0) {}
  bool IsSatisfies() override;

 protected:
  bool Counts(int itemResource) const override;
};

}  // namespace acorn
