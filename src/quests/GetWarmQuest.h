#pragma once

#include "platform/core/Routine.h"
#include "quests/QuestBase.h"

namespace acorn {

// Warming up to full once the winter cold has nearly frozen the player. Shown as a percentage;
// no event counts, only the warmth itself.
class GetWarmQuest : public QuestBase {
 public:
  static constexpr int kReward = 100;

  GetWarmQuest() : QuestBase(20) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent, int, int) override {}

 protected:
  int StartProgress() override;
  int StartTarget() override;
  void WriteProgress() override;
  void OnInit() override;

 private:
  platform::Routine WarmCheck();
  static bool Freeze(float& cur, float& max);
};

}  // namespace acorn
