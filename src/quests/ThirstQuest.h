/*
 * Declares a one-step quest whose target of 1 is met by a single drink, with a base reward of 30.
 */
#pragma once

#include "quests/QuestBase.h"

namespace acorn {

// Drinking once while thirsty.
class ThirstQuest : public QuestBase {
 public:
  static constexpr int kReward = 30;

  ThirstQuest() : QuestBase(16) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartTarget() override { return 1; }
};

}  // namespace acorn
