/*
 * Compares the player's hunger value with a goal fixed at the start, both when food is eaten and
 * in a check once a second. Whichever sees the goal reached decides the reward.
 */
#include "quests/Hungry.h"

#include <algorithm>

#include "core/PlayerManager.h"
#include "quests/QuestSpawner.h"

namespace acorn {

bool Hungry::IsSatisfies() {
  if (NoHouseYet()) return false;
  PlayerManager* player = Player();
  if (!player || player->maxHungry <= 0) return false;
  return static_cast<float>(player->curHungry) / static_cast<float>(player->maxHungry) <= 0.3f;
}

int Hungry::CurHungry() const {
  PlayerManager* player = Player();
  return player ? player->curHungry : 0;
}

int Hungry::StartProgress() {
  return CurHungry();
}

int Hungry::StartTarget() {
  PlayerManager* player = Player();
  if (!player || player->maxHungry <= 0) return 1;
  auto maxHungry = static_cast<float>(player->maxHungry);
  // Adds half a bar to the current share and caps it at a full one: 25 of 100 gives 0.75 and a
  // target of 75. The share is kept because WriteProgress needs it, so this must run first, as
  // Init does.
  questHungryVal = std::clamp(static_cast<float>(player->curHungry) / maxHungry + 0.5f, 0.5f, 1.0f);
  return static_cast<int>(questHungryVal * maxHungry);
}

void Hungry::WriteProgress() {
  PlayerManager* player = Player();
  QuestSpawner* spawner = Spawner();
  if (!player || !spawner) return;
  // The percentage is of the goal, not of the whole bar: 25 towards a goal of 75 shows 33/100.
  float goal = questHungryVal * static_cast<float>(player->maxHungry);
  float share = goal > 0.0f ? static_cast<float>(player->curHungry) / goal * 100.0f : 100.0f;
  auto percent = static_cast<int>(std::clamp(share, 0.0f, 100.0f));
  spawner->SetProgressText(std::to_string(percent) + "/100");
}

void Hungry::OnInit() {
  StartRoutine(HungryCheck());
}

platform::Routine Hungry::HungryCheck() {
  for (;;) {
    curQuestProgress_ = CurHungry();
    if (curQuestProgress_ >= neededQuestProgress_) {
      Complete(kRewardChecked);
      co_return;
    }
    WriteProgress();
    co_await platform::Wait::Seconds(1.0f);
  }
}

void Hungry::EventAction(QuestEvent e, int, int) {
  if (e != QuestEvent::FOOD_EATED) return;
  // Reads the value itself rather than adding the meal's worth, so hunger lost since the last
  // check is included.
  curQuestProgress_ = CurHungry();
  if (curQuestProgress_ >= neededQuestProgress_) {
    Complete(kRewardEaten);
    return;
  }
  WriteProgress();
}

}  // namespace acorn
