#pragma once

#include "quests/QuestBase.h"

namespace acorn {

// Taking a mate: summer only, from the level the mates wait for, once.
class WifeQuest : public QuestBase {
 public:
  static constexpr int kReward = 100;

  WifeQuest() : QuestBase(6) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartTarget() override { return 1; }
};

}  // namespace acorn
