#pragma once

#include "quests/QuestBase.h"

namespace acorn {

// Sleeping once, outside, in a house or in a nest, while the player is tired and has a nest.
class Sleep : public QuestBase {
 public:
  static constexpr int kReward = 40;

  Sleep() : QuestBase(2) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartTarget() override { return 1; }
};

}  // namespace acorn
