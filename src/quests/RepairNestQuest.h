#pragma once

#include "quests/QuestBase.h"

namespace acorn {

// Mending a worn nest back to full durability with branches, in the house it was worn in.
class RepairNestQuest : public QuestBase {
 public:
  static constexpr int kReward = 60;
  static constexpr int kFullDurability = 100;

  int minDurabilityForQuest = 70;
  int houseId = -1;

  RepairNestQuest() : QuestBase(10) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartProgress() override;
  int StartTarget() override { return kFullDurability; }
};

}  // namespace acorn
