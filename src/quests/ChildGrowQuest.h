#pragma once

#include "platform/core/Routine.h"
#include "quests/QuestBase.h"

namespace acorn {

// Raising the child through its second and third stages by satisfying its needs. The title
// follows the stage; the quest ends when the child grows past stage 2 or is gone.
class ChildGrowQuest : public QuestBase {
 public:
  static constexpr int kReward = 100;
  static constexpr int kStageTwoId = 17;
  static constexpr int kStageThreeId = 18;

  ChildGrowQuest() : QuestBase(kStageTwoId) {}
  bool IsSatisfies() override;
  void Init() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartTarget() override { return 2; }
  void OnInit() override;

 private:
  platform::Routine StageWatch();
};

}  // namespace acorn
