#pragma once

#include "quests/RequiredListQuest.h"

namespace acorn {

// Finding a golden acorn. Never offered: the golden acorns are their own hunt.
class GoldCornQuest : public RequiredListQuest {
 public:
  static constexpr int kReward = 60;

  GoldCornQuest() : RequiredListQuest(8, 1) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartTarget() override { return 1; }
};

}  // namespace acorn
