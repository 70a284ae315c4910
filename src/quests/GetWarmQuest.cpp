/*
 * Polls the player's freeze value, which grows with warmth here, and completes once it reaches its
 * maximum. The same reading supplies the offer test, the start values and the progress.
 */
#include "quests/GetWarmQuest.h"

#include "core/PlayerManager.h"
#include "quests/QuestSpawner.h"

namespace acorn {

// Returns false without a player and leaves both outputs untouched, so callers fall back to their
// own defaults.
bool GetWarmQuest::Freeze(float& cur, float& max) {
  PlayerManager* player = Player();
  if (!player) return false;
  cur = player->freezeStats.curFreeze;
  max = player->freezeStats.maxFreeze;
  return true;
}

bool GetWarmQuest::IsSatisfies() {
  if (NoHouseYet() || !Winter()) return false;
  float cur = 0.0f;
  float max = 0.0f;
  // The maximum is checked before the division. A value of 20 out of 100 qualifies, 40 doesn't.
  return Freeze(cur, max) && max > 0.0f && cur / max < 0.3f;
}

int GetWarmQuest::StartProgress() {
  float cur = 0.0f;
  float max = 0.0f;
  return Freeze(cur, max) ? static_cast<int>(cur) : 0;
}

int GetWarmQuest::StartTarget() {
  float cur = 0.0f;
  float max = 0.0f;
  return Freeze(cur, max) ? static_cast<int>(max) : 1;
}

void GetWarmQuest::WriteProgress() {
  QuestSpawner* spawner = Spawner();
  if (!spawner) return;
  // 45 of 60 shows as 75/100; a target of zero shows as full.
  int percent = neededQuestProgress_ > 0
                    ? static_cast<int>(static_cast<float>(curQuestProgress_) /
                                       static_cast<float>(neededQuestProgress_) * 100.0f)
                    : 100;
  spawner->SetProgressText(std::to_string(percent) + "/100");
}

void GetWarmQuest::OnInit() {
  StartRoutine(WarmCheck());
}

platform::Routine GetWarmQuest::WarmCheck() {
  for (;;) {
    // The fraction is dropped, so 99.6 of 100 reads as 99 and the quest goes on.
    curQuestProgress_ = StartProgress();
    if (curQuestProgress_ >= neededQuestProgress_) {
      Complete(kReward);
      co_return;
    }
    WriteProgress();
    co_await platform::Wait::Seconds(0.3f);
  }
}

}  // namespace acorn
