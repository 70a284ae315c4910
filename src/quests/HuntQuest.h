#pragma once

#include "quests/RequiredListQuest.h"

namespace acorn {

// A hunt: kills of one kind of creature, one or two of them, paid per kill.
class HuntQuest : public RequiredListQuest {
 public:
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  HuntQuest(int classId, int level, AIid kind, int rewardPerKill)
      : RequiredListQuest(classId, level), kind_(kind), rewardPerKill_(rewardPerKill) {}
  int StartTarget() override;

 private:
  AIid kind_;
  int rewardPerKill_;
};

}  // namespace acorn
