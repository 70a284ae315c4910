#pragma once

#include "quests/CollectQuest.h"

namespace acorn {

// Storing mushrooms; none grow in winter.
class CollectMushroomQuest : public CollectQuest {
 public:
  CollectMushroomQuest() : CollectQuest(15, 3) {}
  bool IsSatisfies() override;

 protected:
  bool Counts(int itemResource) const override;
};

}  // namespace acorn
