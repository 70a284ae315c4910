#pragma once

#include "quests/CollectQuest.h"

namespace acorn {

// Storing berries; none grow in winter.
class CollectBerryQuest : public CollectQuest {
 public:
  CollectBerryQuest() : CollectQuest(13, 3) {}
  bool IsSatisfies() override;

 protected:
  bool Counts(int itemResource) const override;
};

}  // namespace acorn
