#pragma once

#include "quests/QuestBase.h"

namespace acorn {

// Building a nest in the player's house from branches. Entering a house that already has a
// nest ends it with a smaller reward.
class CraftNest : public QuestBase {
 public:
  static constexpr int kReward = 60;
  static constexpr int kRewardNestFound = 20;

  CraftNest() : QuestBase(1) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartProgress() override;
  int StartTarget() override;

 private:
  void CopyNest(const House& house);
};

}  // namespace acorn
