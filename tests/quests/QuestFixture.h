#pragma once

#include <string>
#include <utility>

#include "GameFixture.h"
#include "content/ChosenValues.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn::testing {

using P = chosen::QuestPosition;

// The real game in the summer forest with no quest offered until a test opens a position; the
// child's stage and the player's warmth are test values the quests read through the spawner.
class QuestFixture : public GameFixture {
 public:
  void SetUp() override {
    GameFixture::SetUp();
    EnterForest();
  }

  void EnterForest() {
    ASSERT_TRUE(RunUntilScene("Menu"));
    OnlyPosition(-1);
    GiveSoundsClips();
    LinkTestValues();
    LoadScene("Main");
    // Hunger, thirst and warmth hold still, so a test's numbers are the ones it set.
    player().hungryIncValue = 0;
    player().drinkWaterInterval = 1e9f;
    player().freezeStats.freezeIncValue = 0.0f;
    player().freezeStats.warmIncValue = 0.0f;
  }

  void LinkTestValues() {
    spawner().links.childStage = [this] { return childStage; };
    spawner().links.blockScreenOn = [this] { return blockScreenOn; };
    spawner().links.hudActive = [] { return true; };
    spawner().links.curLanguage = [this] { return language; };
    spawner().links.questRewarded = [this] { ++questsCompleted; };
  }

  PlayerManager& player() { return GameFixture::player(); }
  using GameFixture::Frames;
  QuestManager& quests() { return *Managers::questManager; }
  QuestSpawner& spawner() { return *quests().questSpawner; }
  SeasonManager& seasons() { return *Managers::seasonManager; }
  House& house(size_t i = 0) { return *player().houses.at(i); }

  // Only the quest at `position` may be drawn (-1: none), and it always passes its chance.
  void OnlyPosition(int position) {
    QuestSpawner& s = *Managers::questManager->questSpawner;
    s.questSpawnChances.assign(static_cast<size_t>(Managers::questManager->Count()), 0.0f);
    if (position >= 0) s.questSpawnChances[static_cast<size_t>(position)] = 1.0f;
  }
  void OnlyPosition(P position) { OnlyPosition(static_cast<int>(position)); }

  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // The player in its first house, with an empty store and no nest.
  void GiveHouse() {
    player().house = &house(0);
    house(0).curFood = 0;
    house(0).maxFood = 20;
    house(0).curNest = 0;
    house(0).completeNest = 20;
    house(0).haveNest = false;
    house(0).nestDurability = 0;
  }
  void GiveNest(int durability = 100) {
    house(0).haveNest = true;
    house(0).curNest = house(0).completeNest;
    house(0).nestDurability = durability;
  }

  // Opens `position` and runs until its quest has started (at most 10 s of play).
  IQuest* StartQuest(P position) {
    OnlyPosition(position);
    spawner().Prepare();
    for (int i = 0; i < 600 && !spawner().curQuest(); ++i)
      Frames(1);
    OnlyPosition(-1);
    return spawner().curQuest();
  }

  int childStage = 0;
  bool blockScreenOn = false;
  int language = 1;  // Russian: the titles read as in the catalogue
  int questsCompleted = 0;
};

}  // namespace acorn::testing
