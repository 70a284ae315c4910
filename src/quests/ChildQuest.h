#pragma once

#include "platform/core/Routine.h"
#include "quests/QuestBase.h"

namespace acorn {

// Having a child with the mate. Until the family house holds enough food for a child, the
// progress shows its food against what is needed; once it does, the progress reads 0/1.
class ChildQuest : public QuestBase {
 public:
  static constexpr int kReward = 200;

  ChildQuest() : QuestBase(7) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartProgress() override;
  int StartTarget() override;
  void OnInit() override;

 private:
  platform::Routine FoodProgress();
  void ApplyFoodRule();
  static int FoodNeeded(const House& house);
};

}  // namespace acorn
