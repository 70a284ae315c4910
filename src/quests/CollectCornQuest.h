/*
 * Sets the class id and level, and leaves target, counting and reward to CollectQuest.
 */
#pragma once

#include "quests/CollectQuest.h"

namespace acorn {

// Storing acorns.
class CollectCornQuest : public CollectQuest {
 public:
  CollectCornQuest() : CollectQuest(14, 3) {}
  bool IsSatisfies() override;

 protected:
  bool Counts(int itemResource) const override;
};

}  // namespace acorn
