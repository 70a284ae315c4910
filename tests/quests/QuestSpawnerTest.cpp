/*
 * Exercises the life of a quest in the spawner: drawing, start, reveal, events, completion,
 * cancelling, saving and the drop at a season change. The tests mostly use the thirst quest, which
 * one event ends, and read the outcome from the spawner's HUD values, the experience and the sound
 * counts. StartQuest closes all positions again once it is done, so a test that expects a next
 * quest, or wants to prove that none comes, has to reopen one with OnlyPosition.
 */
#include <string>

#include "app/StateDump.h"
#include "core/SaveFileStore.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerScript.h"
#include "quests/QuestBase.h"
#include "quests/QuestFixture.h"

namespace acorn::testing {
namespace {

class QuestSpawnerTest : public QuestFixture {
 public:
  // Quests alive in the running game (the templates and availability instances are inactive).
  size_t RunningQuestObjects() { return world->FindObjectsOfType<QuestBase>().size(); }

  // The cheapest quest to start and end: thirst, with a house.
  IQuest* StartThirst() {
    // The house must come first, because the thirst quest is refused to a player without one.
    GiveHouse();
    player().thirsty = true;
    return StartQuest(P::ThirstQuest);
  }
  void CompleteThirst() { spawner().SendQuestEvent(QuestEvent::WATER_DRINKED, 0, 0); }
  // Runs until the cancel control becomes usable; returns the seconds it took (or -1).
  float SecondsUntilCancelUsable(float limit) {
    // Looks before running a frame, so a control that is usable already gives 0. Callers that
    // require more than 0 thus reject both that case and the -1 of a wait that ran out.
    for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
      if (spawner().hud.cancelInteractable) return static_cast<float>(i) / 60.0f;
      Frames(1);
    }
    return -1.0f;
  }
};

TEST_F(QuestSpawnerTest, EventsWithoutARunningQuestAreDroppedAndNotRemembered) {
  GiveHouse();
  int64_t exp = player().totalExp;
  // Goes through the event numbers from 0 up to this last one. An event numbered higher would need
  // a new upper bound.
  for (int e = 0; e <= ToInt(QuestEvent::ICE_CORN_FINDED); ++e)
    spawner().SendQuestEvent(static_cast<QuestEvent>(e), 0, 0);
  EXPECT_EQ(player().totalExp, exp);
  EXPECT_EQ(spawner().curQuest(), nullptr);

  // Finding a home is open only without a house. The event sent next is the very one that
  // completes it, so a remembered event would show as progress 1.
  player().house = nullptr;
  spawner().SendQuestEvent(QuestEvent::HOUSE_ENTER, 0, 0);
  IQuest* quest = StartQuest(P::FindHome);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->curQuestProgress(), 0) << "an event sent before the quest is not kept";
  EXPECT_EQ(spawner().hud.progress, "0/1");
}

TEST_F(QuestSpawnerTest, RewardShownForTheIntervalThenTheNextQuestAfterThreeSeconds) {
  player().expMultiplier = 1.5f;
  ASSERT_NE(StartThirst(), nullptr);
  // Counted after the first quest has started, so its own sound is included and the next quest
  // must add exactly one.
  int newSounds = PlayedCount(SoundIndex::QUEST_NEW);
  OnlyPosition(P::ThirstQuest);  // stays available: the next quest is thirst again
  CompleteThirst();
  EXPECT_EQ(spawner().hud.reward, "+45") << "30 experience times 1.5";
  EXPECT_TRUE(spawner().hud.rewardVisible);
  EXPECT_EQ(PlayedCount(SoundIndex::QUEST_COMPLETE), 1);
  EXPECT_EQ(questsCompleted, 1);
  ASSERT_TRUE(player().playerScript && player().playerScript->questParticle);
  EXPECT_TRUE(player().playerScript->questParticle->isPlaying());
  EXPECT_FALSE(spawner().hud.helpOpenInteractable);
  EXPECT_EQ(spawner().hud.progress, "");

  // The waits add up to 2.9 s, 3.1 s and 3.6 s: the reward still shown, then hidden, then the next
  // quest running.
  Seconds(2.9f);
  EXPECT_TRUE(spawner().hud.rewardVisible);
  EXPECT_EQ(spawner().curQuest(), nullptr);
  EXPECT_EQ(PlayedCount(SoundIndex::QUEST_NEW), newSounds);
  Seconds(0.2f);
  EXPECT_FALSE(spawner().hud.rewardVisible);
  Seconds(0.5f);
  ASSERT_NE(spawner().curQuest(), nullptr);
  EXPECT_EQ(PlayedCount(SoundIndex::QUEST_NEW), newSounds + 1);
  EXPECT_TRUE(spawner().hud.helpOpenInteractable);
}

TEST_F(QuestSpawnerTest, CancelUsableAboutFiveSecondsAfterTheQuestIsRevealed) {
  blockScreenOn = true;  // the quest starts during a sleep screen
  IQuest* quest = StartThirst();
  ASSERT_NE(quest, nullptr);
  // Longer than the whole cancel delay, so a delay that wrongly ran behind the sleep screen would
  // have ended by now.
  Seconds(8.0f);
  EXPECT_FALSE(spawner().hud.cancelInteractable) << "hidden quests start no delay";
  EXPECT_FALSE(spawner().hud.helpOpenAnimationPlaying);
  blockScreenOn = false;
  float waited = SecondsUntilCancelUsable(10.0f);
  // 51 waits of 0.1 s: the single-precision count passes 5 only after the 51st.
  EXPECT_GT(waited, 5.05f);
  EXPECT_LT(waited, 5.3f);
  EXPECT_TRUE(spawner().hud.helpOpenAnimationPlaying);

  int completeSounds = PlayedCount(SoundIndex::QUEST_COMPLETE);
  int64_t exp = player().totalExp;
  // Ends the quest without the marks of success: no reward text, sound, experience or completion
  // count. The next quest is still prepared.
  spawner().QuestCancelButton();
  EXPECT_EQ(spawner().curQuest(), nullptr);
  EXPECT_EQ(spawner().hud.reward, "");
  EXPECT_EQ(spawner().hud.progress, "");
  EXPECT_FALSE(spawner().hud.cancelInteractable);
  EXPECT_EQ(PlayedCount(SoundIndex::QUEST_COMPLETE), completeSounds);
  EXPECT_EQ(player().totalExp, exp);
  EXPECT_EQ(questsCompleted, 0);
  EXPECT_TRUE(spawner().Preparing()) << "the next quest is prepared as after a completion";
}

TEST_F(QuestSpawnerTest, QuestEndedWhileHiddenIsNeverRevealed) {
  blockScreenOn = true;
  IQuest* quest = StartThirst();
  ASSERT_NE(quest, nullptr);
  CompleteThirst();  // counted while hidden
  Frames(1);
  blockScreenOn = false;
  // Outlasts the cancel delay, so a reveal left over from the ended quest would have shown itself.
  Seconds(7.0f);
  EXPECT_FALSE(spawner().hud.cancelInteractable);
  EXPECT_FALSE(spawner().hud.helpOpenAnimationPlaying);
}

// The fault: the cancel control stayed usable after a completion, and a press in the gap
// before the next quest started a second preparation, so two quests ran and the orphan's
// routine later completed or cancelled the other.
TEST_F(QuestSpawnerTest, CancelInTheGapAfterACompletionStartsNoSecondQuest) {
  ASSERT_NE(StartThirst(), nullptr);
  ASSERT_GT(SecondsUntilCancelUsable(10.0f), 0.0f);
  // Without this the chances are all 0 and no second quest could appear, whatever the spawner did.
  OnlyPosition(P::ThirstQuest);
  CompleteThirst();
  EXPECT_FALSE(spawner().hud.cancelInteractable) << "nothing to cancel until the next quest";
  spawner().QuestCancelButton();
  // What a HUD without the guard would do: end "the quest" again, asking for the next one.
  spawner().QuestCompleted(-1, true);
  spawner().Prepare();
  Seconds(4.0f);
  ASSERT_NE(spawner().curQuest(), nullptr);
  EXPECT_EQ(RunningQuestObjects(), 1u);
  IQuest* next = spawner().curQuest();
  // Leaves time for a second preparation to finish, if one were still pending, and replace the
  // quest or add another object.
  Seconds(10.0f);
  EXPECT_EQ(spawner().curQuest(), next) << "no orphaned preparation replaces it";
  EXPECT_EQ(RunningQuestObjects(), 1u);
}

TEST_F(QuestSpawnerTest, NoPreparationWhileAQuestRuns) {
  IQuest* quest = StartThirst();
  ASSERT_NE(quest, nullptr);
  // Opened so that a draw would succeed. Only the running quest can then be what stops Prepare and
  // LoadQuest.
  OnlyPosition(P::ThirstQuest);
  spawner().Prepare();
  EXPECT_FALSE(spawner().Preparing());
  spawner().LoadQuest(static_cast<int>(P::ThirstQuest), 0, 1);
  Seconds(5.0f);
  EXPECT_EQ(spawner().curQuest(), quest);
  EXPECT_EQ(RunningQuestObjects(), 1u);
}

TEST_F(QuestSpawnerTest, KeepsDrawingUntilAQuestBecomesAvailable) {
  GiveHouse();
  player().curHungry = 80;
  OnlyPosition(P::Hungry);
  // Some 600 draws go by without a start, because hunger at 80 is over the limit of 30. The
  // drawing must survive them and still react when hunger falls.
  Seconds(10.0f);
  EXPECT_EQ(spawner().curQuest(), nullptr);
  player().curHungry = 20;
  // One position in 22 is drawn per frame: about 22 frames on average.
  int frames = 0;
  for (; frames < 300 && !spawner().curQuest(); ++frames)
    Frames(1);
  ASSERT_NE(spawner().curQuest(), nullptr);
  EXPECT_LT(frames, 300);
  EXPECT_EQ(spawner().curQuestIndex, static_cast<int>(P::Hungry));
}

TEST_F(QuestSpawnerTest, ASavedQuestComesBackWithItsProgressAndWithoutTheNewQuestSound) {
  GiveHouse();
  player().level = 3;
  IQuest* quest = StartQuest(P::CollectCornQuest);
  ASSERT_NE(quest, nullptr);
  // Read before the restart, since the target is chosen at the start (3 to 5) and the save has to
  // bring back the same one.
  int target = quest->neededQuestProgress();
  spawner().SendQuestEvent(QuestEvent::DROP_IN_HOUSE, ToInt(ItemResource::CORN), 15);
  // Two drops count as 2, below the smallest target of 3, so the quest is still running when the
  // game is saved.
  spawner().SendQuestEvent(QuestEvent::DROP_IN_HOUSE, ToInt(ItemResource::CORN), 15);

  Restart();  // the quit writes the save
  EnterForest();
  // EnterForest has closed all positions, so a quest found here can only come from the save.
  IQuest* restored = spawner().curQuest();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(spawner().curQuestIndex, static_cast<int>(P::CollectCornQuest));
  EXPECT_EQ(restored->curQuestProgress(), 2);
  EXPECT_EQ(restored->neededQuestProgress(), target);
  EXPECT_EQ(spawner().hud.progress, "2/" + std::to_string(target));
  EXPECT_EQ(spawner().hud.name, "Собрать желуди");
  EXPECT_EQ(PlayedCount(SoundIndex::QUEST_NEW), 0);
  EXPECT_TRUE(spawner().hud.helpOpenInteractable);
}

TEST_F(QuestSpawnerTest, ASavedQuestNoLongerAvailableIsReplacedByANewOne) {
  GiveHouse();
  player().thirsty = true;
  ASSERT_NE(StartQuest(P::ThirstQuest), nullptr);
  player().thirsty = false;  // saved not thirsty: the quest can no longer be offered
  Restart();
  EnterForest();
  // The fixture leaves no position open, so the spawner stays in its preparation and cannot start
  // a replacement yet.
  EXPECT_EQ(spawner().curQuest(), nullptr);
  EXPECT_TRUE(spawner().Preparing());
}

// A saved quest index that cannot be restored, with the reason to print when the check fails.
struct SavedIndex {
  const char* why;
  int curQuestId;
};

TEST_F(QuestSpawnerTest, ASavedIndexThatNamesNoQuestStartsAPreparation) {
  for (SavedIndex saved : {SavedIndex{"past the list", 99}, SavedIndex{"never offered", 8},
                           SavedIndex{"negative", -7}}) {
    SaveFileStore files(dataDir, [](const std::string&) {});
    PlayerManagerSaveData record;
    record.level = 1;
    record.maxHungry = 100;
    record.maxSleep = 100;
    // Only the index is bad. The progress of 1 out of 3 would suit a real quest, so the refusal
    // has to come from the index.
    record.curQuestId = saved.curQuestId;
    record.curQuestProgress = 1;
    record.neededQuestProgress = 3;
    ASSERT_TRUE(files.SavePlayer(record, true));
    // Started after the record is written, so that the new game loads it.
    Boot();
    EnterForest();
    EXPECT_EQ(spawner().curQuest(), nullptr) << saved.why;
    EXPECT_TRUE(spawner().Preparing()) << saved.why;
  }
}

TEST_F(QuestSpawnerTest, TheSaveHoldsTheRunningQuestAndTheMenuKeepsWhatWasLoaded) {
  player().SaveGame();
  // With no quest running, -1 is saved.
  EXPECT_EQ(player().loadedData->curQuestId, -1);
  IQuest* quest = StartThirst();
  ASSERT_NE(quest, nullptr);
  player().SaveGame();
  EXPECT_EQ(player().loadedData->curQuestId, static_cast<int>(P::ThirstQuest));
  EXPECT_EQ(player().loadedData->curQuestProgress, 0);
  EXPECT_EQ(player().loadedData->neededQuestProgress, 1);

  Restart();
  ASSERT_TRUE(RunUntilScene("Menu"));
  // No quest runs in the menu, yet saving there must not write -1 over the loaded one, or a visit
  // to the menu would lose the quest.
  player().SaveGame();
  EXPECT_EQ(player().loadedData->curQuestId, static_cast<int>(P::ThirstQuest));
}

TEST_F(QuestSpawnerTest, TheSeasonChangeEndsTheQuestWithoutANextOne) {
  ASSERT_NE(StartThirst(), nullptr);
  // A quest could be drawn again from here on, so its absence after 10 s shows that no preparation
  // was started.
  OnlyPosition(P::ThirstQuest);
  spawner().DropForSeasonChange();
  EXPECT_EQ(spawner().curQuest(), nullptr);
  EXPECT_EQ(spawner().hud.progress, "");
  EXPECT_EQ(spawner().hud.name, "");
  EXPECT_EQ(spawner().hud.reward, "");
  Seconds(10.0f);
  EXPECT_EQ(spawner().curQuest(), nullptr);
  EXPECT_FALSE(spawner().Preparing());
}

TEST_F(QuestSpawnerTest, TheSeasonChangeDropsAPendingPreparationToo) {
  ASSERT_NE(StartThirst(), nullptr);
  OnlyPosition(P::ThirstQuest);
  CompleteThirst();
  // Makes sure that a preparation really is pending, or the drop below would prove nothing.
  ASSERT_TRUE(spawner().Preparing());
  spawner().DropForSeasonChange();
  Seconds(10.0f);
  EXPECT_EQ(spawner().curQuest(), nullptr);
}

TEST_F(QuestSpawnerTest, TheStateDumpNamesTheRunningQuest) {
  EXPECT_NE(StateDumpJson(*world).find("\"quest\": null"), std::string::npos);
  ASSERT_NE(StartThirst(), nullptr);
  std::string json = StateDumpJson(*world);
  // Compared as exact text, so the order of the fields and the spacing are part of what is
  // checked.
  EXPECT_NE(json.find("\"quest\": {\"index\": 16, \"name\": \"Попить воды\", "
                      "\"curQuestProgress\": 0, \"neededQuestProgress\": 1}"),
            std::string::npos)
      << json;
}

TEST_F(QuestSpawnerTest, TitleFollowsTheLanguage) {
  // Set before the start, so that the title is first written in this language.
  language = 0;
  ASSERT_NE(StartThirst(), nullptr);
  EXPECT_EQ(spawner().hud.name, "饮水");
}

TEST_F(QuestSpawnerTest, ChildGrowTitleFollowsTheStageAndKeepsItsProgress) {
  GiveHouse();
  player().haveWife = true;
  childStage = 1;
  IQuest* quest = StartQuest(P::ChildGrowQuest);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(spawner().hud.name, "Ребенок II");
  spawner().SendQuestEvent(QuestEvent::CHILD_GROW_ACTION, 0, 0);
  childStage = 2;
  // 21 frames, enough for the quest's check every 0.3 s to notice the new stage. The title and the
  // help image change, while the one step already counted stays.
  Seconds(0.35f);
  EXPECT_EQ(spawner().hud.name, "Ребенок III");
  EXPECT_EQ(quest->helpImageId(), 18);
  EXPECT_EQ(quest->curQuestProgress(), 1);
  int64_t exp = player().totalExp;
  // Being grown up ends the quest and pays the full 100, though only one of the two steps was
  // counted.
  childStage = 3;  // grown past stage 2
  Seconds(0.35f);
  EXPECT_EQ(spawner().curQuest(), nullptr);
  EXPECT_EQ(player().totalExp - exp, 100);
}

TEST_F(QuestSpawnerTest, RepairCountsOnlyBranchesForItsOwnHouse) {
  GiveHouse();
  GiveNest(40);
  IQuest* quest = StartQuest(P::RepairNestQuest);
  ASSERT_NE(quest, nullptr);
  // The second house has a perfect nest. If the quest read the house the player is in now, this
  // branch would finish it; it must keep to the house it started in and stay at 40.
  player().house = &house(1);
  house(1).haveNest = true;
  house(1).nestDurability = 100;
  spawner().SendQuestEvent(QuestEvent::DROP_IN_HOUSE, ToInt(ItemResource::BRANCH), 10);
  EXPECT_EQ(spawner().curQuest(), quest);
  EXPECT_EQ(quest->curQuestProgress(), 40);
  player().house = &house(0);
  house(0).nestDurability = 55;
  spawner().SendQuestEvent(QuestEvent::DROP_IN_HOUSE, ToInt(ItemResource::BRANCH), 10);
  EXPECT_EQ(quest->curQuestProgress(), 55);
  EXPECT_EQ(spawner().hud.progress, "55/100");
}

TEST_F(QuestSpawnerTest, ChildQuestShowsTheFamilyHouseFoodUntilEnough) {
  GiveHouse();
  player().haveWife = true;
  // Ties the quest to this house's store, whose food it shows.
  player().familyHouseId = house(0).houseId;
  house(0).curFood = 4;
  IQuest* quest = StartQuest(P::ChildQuest);
  ASSERT_NE(quest, nullptr);
  // The target is 0.8 * 20 + 1 = 17, yet the food already suffices at 16, where the text changes
  // to counting the child as 0/1.
  EXPECT_EQ(spawner().hud.progress, "4/17");
  house(0).curFood = 10;
  Seconds(0.35f);
  EXPECT_EQ(spawner().hud.progress, "10/17");
  house(0).curFood = 16;  // 0.8 of 20: the food for a child is ready
  Seconds(0.35f);
  EXPECT_EQ(spawner().hud.progress, "0/1");
  EXPECT_EQ(spawner().curQuest(), quest) << "only a child ends it";
}

TEST_F(QuestSpawnerTest, HungryStartsAtAThirdOfTheWay) {
  GiveHouse();
  player().curHungry = 25;
  IQuest* quest = StartQuest(P::Hungry);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->neededQuestProgress(), 75);
  // 25 of 75 is 33.3 percent, shown without the fraction.
  EXPECT_EQ(spawner().hud.progress, "33/100");
}

}  // namespace
}  // namespace acorn::testing
