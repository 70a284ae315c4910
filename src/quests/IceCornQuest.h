#pragma once

#include "quests/RequiredListQuest.h"

namespace acorn {

// Finding an ice acorn. Never offered: the ice acorns are their own winter hunt.
class IceCornQuest : public RequiredListQuest {
 public:
  static constexpr int kReward = 100;

  IceCornQuest() : RequiredListQuest(22, 1) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartTarget() override { return 1; }
};

}  // namespace acorn
