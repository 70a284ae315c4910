#pragma once

#include "platform/core/Routine.h"
#include "quests/QuestBase.h"

namespace acorn {

// Eating up by half of the hunger bar (at most to full) once the player is starving. Shown as a
// percentage; hunger gained otherwise than by eating ends it at the next check, for less.
class Hungry : public QuestBase {
 public:
  static constexpr int kRewardEaten = 60;
  static constexpr int kRewardChecked = 100;

  float questHungryVal = 0.0f;

  Hungry() : QuestBase(3) {}
  bool IsSatisfies() override;
  void EventAction(QuestEvent e, int value1, int value2) override;

 protected:
  int StartProgress() override;
  int StartTarget() override;
  void WriteProgress() override;
  void OnInit() override;

 private:
  platform::Routine HungryCheck();
  int CurHungry() const;
};

}  // namespace acorn
