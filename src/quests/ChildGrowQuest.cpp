/*
 * Completes either when enough growth events have been counted or when a regular poll sees the
 * child's stage leave 1 and 2.
 */
#include "quests/ChildGrowQuest.h"

#include "core/PlayerManager.h"

namespace acorn {

namespace {

bool Growing(int stage) {
  return stage == 1 || stage == 2;
}

}  // namespace

bool ChildGrowQuest::IsSatisfies() {
  if (NoHouseYet()) return false;
  PlayerManager* player = Player();
  return player && player->haveWife && !Winter() && Growing(ChildStage());
}

// The id must be chosen before the base Init, which copies it to helpImageId_ and writes the title
// from it.
void ChildGrowQuest::Init() {
  classId_ = ChildStage() == 1 ? kStageTwoId : kStageThreeId;
  QuestBase::Init();
}

void ChildGrowQuest::OnInit() {
  StartRoutine(StageWatch());
}

platform::Routine ChildGrowQuest::StageWatch() {
  while (Growing(ChildStage())) {
    // Catches a child that reaches stage 2 during the quest; comparing the id first keeps the
    // title from being rewritten at each poll.
    if (ChildStage() == 2 && helpImageId_ != kStageThreeId) {
      helpImageId_ = kStageThreeId;
      WriteTitle();
    }
    co_await platform::Wait::Seconds(0.3f);
  }
  Complete(kReward);
}

void ChildGrowQuest::EventAction(QuestEvent e, int, int) {
  if (e != QuestEvent::CHILD_GROW_ACTION) return;
  ++curQuestProgress_;
  if (curQuestProgress_ >= neededQuestProgress_) {
    Complete(kReward);
    return;
  }
  WriteFraction();
  WriteTitle();
}

}  // namespace acorn
