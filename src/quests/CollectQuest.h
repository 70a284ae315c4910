#pragma once

#include "quests/RequiredListQuest.h"

namespace acorn {

// Storing three to five pieces of food of the kinds the quest asks for in a house.
class CollectQuest : public RequiredListQuest {
 public:
  static constexpr int kReward = 60;

  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  using RequiredListQuest::RequiredListQuest;
  int StartTarget() override;
  // Whether a stored item of this kind counts.
  virtual bool Counts(int itemResource) const = 0;
};

}  // namespace acorn
