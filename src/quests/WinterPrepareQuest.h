#pragma once

#include "quests/QuestBase.h"

namespace acorn {

// Filling the house with food before the winter: offered late in the summer while the house
// holds less than half of what it can.
class WinterPrepareQuest : public QuestBase {
 public:
  static constexpr int kReward = 100;
  static constexpr float kLateSummer = 0.8f;

  WinterPrepareQuest() : QuestBase(19) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartProgress() override;
  int StartTarget() override;
};

}  // namespace acorn
