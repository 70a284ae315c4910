#pragma once

#include "quests/RequiredListQuest.h"

namespace acorn {

// Exploring a region. Never offered: no region reports being explored.
class ExploreQuest : public RequiredListQuest {
 public:
  static constexpr int kReward = 40;

  ExploreQuest() : RequiredListQuest(9, 3) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartTarget() override { return 1; }
};

}  // namespace acorn
