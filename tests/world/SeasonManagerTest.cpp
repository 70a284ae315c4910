/*
 * The season clock, the change between summer and winter and the winter warmth are checked in the
 * running game, with its windows, save files and scenes. Tests go from the menu into a forest and
 * close the loading window, because the clock counts only while the HUD is shown. They then write
 * season, level or warmth straight into the managers and the player, and let ticks, frames or
 * LoadSeasonScene act on them. Progress is kept in season minutes, which the player's level makes
 * faster or slower than minutes of play.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "content/ChosenValues.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerScript.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"
#include "ui/WindowsFixture.h"
#include "world/SeasonManager.h"
#include "world/SnowflakesScript.h"

namespace acorn::testing {

namespace {

class SeasonTest : public WindowsFixture {
 protected:
  // Looked up at each call, so a test that boots or restarts the game reaches the current manager
  // and not the one before.
  SeasonManager& seasons() { return *Managers::seasonManager; }
  WindowGame& hud() { return *wm().windowGame; }
  // The name is appended as it is, so dataDir has to end with its own separator.
  bool FileThere(const char* name) { return std::filesystem::exists(dataDir + name); }
  // Into the summer forest with the HUD up, as the menu's play button leaves it.
  void Play() {
    PlayFromMenu();
    ASSERT_TRUE(Press("WindowLoading.BackClose"));
    ASSERT_TRUE(hud().IsShown());
  }
  // Seconds of game time in frames of 1/60 s.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace

// Play minutes until the season is complete, counted tick by tick from an empty season.
struct LengthCase {
  // Becomes the last part of the test's name, where googletest accepts letters, digits and
  // underscores, and it must be unique in the suite.
  const char* name;
  Season season;
  int level;
  // Minutes of play, not season minutes: a summer of 30 season minutes takes 600 of these at level
  // 1.
  float playMinutes;
};

class SeasonLengthTest : public SeasonTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SeasonLengthTest, ASeasonLastsItsPlayTimeAtTheLevel) {
  const LengthCase& c = GetParam();
  Play();
  seasons().curSeason = c.season;
  seasons().curSeason_Cooldown_Mins = 0.0f;
  player().level = c.level;
  int ticks = 0;
  // Ticks are called directly, with no frames between them, so the HUD's own clock cannot add any.
  // The longest case needs about 1200 ticks; the bound of 5000 ends the loop if the season never
  // completes.
  while (!seasons().CheckSeason() && ticks < 5000) {
    seasons().SeasonTick();
    ++ticks;
  }
  // One tick is half a minute; the last tick may run over the length by less than one tick.
  EXPECT_GE(ticks * 0.5f, c.playMinutes);
  // For winter at level 1 the two bounds allow 14 or 15 ticks.
  EXPECT_LE(ticks * 0.5f, c.playMinutes + 0.5f);
  // An exact comparison works because the overrun of the last tick is cut to the length itself.
  EXPECT_EQ(seasons().curSeason_Cooldown_Mins,
            seasons().season_Interval_Min[static_cast<size_t>(c.season)])
      << "capped at the season's length";
  float before = seasons().curSeason_Cooldown_Mins;
  seasons().SeasonTick();
  EXPECT_EQ(seasons().curSeason_Cooldown_Mins, before) << "a complete season stops counting";
}

// Level works in opposite directions: summer shortens from 600 to 30 minutes and stays there from
// level 20 on, while winter lengthens from 7 to 20.
INSTANTIATE_TEST_SUITE_P(
    Levels, SeasonLengthTest,
    ::testing::Values(LengthCase{"summer_level_1", Season::SUMMER, 1, 600.0f},
                      LengthCase{"summer_level_10", Season::SUMMER, 10, 60.0f},
                      LengthCase{"summer_level_20", Season::SUMMER, 20, 30.0f},
                      LengthCase{"summer_level_35", Season::SUMMER, 35, 30.0f},
                      LengthCase{"winter_level_1", Season::WINTER, 1, 7.0f},
                      LengthCase{"winter_level_10", Season::WINTER, 10, 10.0f},
                      LengthCase{"winter_level_20", Season::WINTER, 20, 20.0f}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST_F(SeasonTest, TheClockTicksEveryHalfMinuteOfHudTimeAndALevelUpSpeedsTheNextTick) {
  Play();
  player().level = 1;
  seasons().curSeason_Cooldown_Mins = 0.0f;
  // Find the next tick, then check the one after comes 30 s later and not before.
  int frames = 0;
  // The clock may already be partway to a tick when the HUD has been up for a while, so the wait
  // is open but limited to 31 s, just over one full period.
  while (seasons().curSeason_Cooldown_Mins == 0.0f && frames < 31 * 60) {
    Frames(1);
    ++frames;
  }
  // Half a minute at the level 1 multiplier: 0.5 * 0.05 = 0.025.
  ASSERT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, 0.025f);
  EXPECT_FLOAT_EQ(seasons().curCooldownMultiplier, 0.05f);
  Seconds(29.5f);
  EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, 0.025f);
  // Raised between two ticks, half a second before the next. That tick already uses the new level
  // and adds 0.5 * 0.5 = 0.25 for the whole half minute.
  player().level = 10;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, 0.025f + 0.25f);
  EXPECT_FLOAT_EQ(seasons().curCooldownMultiplier, 0.5f);

  // In the menu the clock does not count, however long the player stays there.
  ASSERT_TRUE(Press("WindowGame.MenuButton"));
  ASSERT_FALSE(hud().IsShown());
  float before = seasons().curSeason_Cooldown_Mins;
  for (int i = 0; i < 4; ++i) {
    // Four such steps make two minutes, enough for four ticks if the clock ran on real time.
    world->Step(30.0f);  // the menu stops game time; real time still passes
    Frames(1);
  }
  EXPECT_EQ(seasons().curSeason_Cooldown_Mins, before);
  EXPECT_FLOAT_EQ(canvas().FillAmount(wm().windowMenu->seasonProgressBar), before / 30.0f)
      << "the menu's bar shows the progress the clock reached";
}

TEST_F(SeasonTest, TheClockCountsNothingBeforeTheHudShows) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  player().level = 20;
  // Long enough for two ticks, each worth 0.5 season minutes at level 20, so a clock running in
  // the menu would show.
  Seconds(65.0f);
  EXPECT_EQ(seasons().curSeason_Cooldown_Mins, 0.0f);
}

// A complete summer waits for a sleep in a house: a sleep outside keeps the summer forest.
TEST_F(SeasonTest, ACompleteSummerEndsOnlyAtASleepInsideAHouse) {
  Play();
  seasons().curSeason_Cooldown_Mins = 30.0f;
  // The HUD asks through a callback whether a season is due. It is checked for being set first,
  // since calling an empty std::function throws.
  ASSERT_TRUE(hud().seasonDue && hud().seasonDue());
  player().insideHouse = false;
  player().sleeping = true;
  hud().BlockScreen(ActionPauseType::SLEEP, false);
  // Gives the sleep screen time to run out, so the checks see the state after the sleep has ended.
  Seconds(8.0f);
  EXPECT_FALSE(hud().blockScreenOn);
  EXPECT_EQ(world->activeScene().name(), "Main");
  EXPECT_EQ(seasons().curSeason, Season::SUMMER);

  // The same sleep again with the same full season; being inside the house is the one thing
  // changed.
  player().insideHouse = true;
  player().sleeping = true;
  hud().BlockScreen(ActionPauseType::SLEEP, false);
  ASSERT_TRUE(RunUntilScene("Winter"));
  EXPECT_FALSE(player().sleeping);
  EXPECT_EQ(seasons().curSeason, Season::WINTER);
  EXPECT_EQ(seasons().nextSeason, Season::SUMMER);
  EXPECT_EQ(seasons().curSeason_Cooldown_Mins, 0.0f);
  EXPECT_TRUE(seasons().isSeasonChanged);
}

TEST_F(SeasonTest, EnteringWinterSavesInOrderDropsTheQuestAndQueuesTheWinterAdvice) {
  Play();
  // With both files gone, finding one later proves that it was written during this test.
  std::filesystem::remove(dataDir + "data.dat");
  std::filesystem::remove(dataDir + "ManagersData.dat");
  // A running quest; when the season change drops it, the player's file must already be
  // written and the managers' file not yet.
  QuestSpawner& spawner = *Managers::questManager->questSpawner;
  player().thirsty = true;  // the thirst quest is offered to a thirsty squirrel with a house
  player().house = player().houses.at(0);
  // With all other chances at zero, the thirst quest is the one that can be picked, so the test
  // does not depend on luck.
  spawner.questSpawnChances.assign(static_cast<size_t>(Managers::questManager->Count()), 0.0f);
  spawner.questSpawnChances[static_cast<size_t>(chosen::QuestPosition::ThirstQuest)] = 1.0f;
  spawner.Prepare();
  for (int i = 0; i < 1200 && !spawner.QuestRunning(); ++i)
    Frames(1);
  ASSERT_TRUE(spawner.QuestRunning());
  ASSERT_NE(canvas().Text(hud().questName), "");
  bool dropped = false, playerSavedFirst = false, managersSavedAfter = true;
  std::function<void()> mirror = spawner.links.hudChanged;
  // The callback is wrapped to look at the disk at the moment the quest disappears. The old
  // callback is still called, because it keeps the HUD's quest texts up to date and they are
  // checked below.
  spawner.links.hudChanged = [&] {
    // Only the first call without a quest counts; a later one could come when both files are
    // already there.
    if (!spawner.QuestRunning() && !dropped) {
      dropped = true;
      playerSavedFirst = FileThere("data.dat");
      managersSavedAfter = !FileThere("ManagersData.dat");
    }
    if (mirror) mirror();
  };
  world->prefs().SetInt("curAdvice", 7);
  seasons().curSeason_Cooldown_Mins = 30.0f;

  seasons().LoadSeasonScene(true);
  // Checked before the two file flags, which are measured only if the drop was seen.
  EXPECT_TRUE(dropped);
  EXPECT_FALSE(spawner.QuestRunning());
  EXPECT_FALSE(spawner.Preparing()) << "no next quest is prepared";
  EXPECT_TRUE(playerSavedFirst) << "the player's file is written before the season changes";
  EXPECT_TRUE(managersSavedAfter) << "the managers' file is written after the change";
  EXPECT_TRUE(FileThere("ManagersData.dat"));
  for (auto w : {hud().questName, hud().questProgress, hud().questReward})
    EXPECT_EQ(canvas().Text(w), "");
  EXPECT_TRUE(Shown(wm().windowLoadingObj));
  // From 7, the advice queue was set back to entry 2; the loading screen showed it and queued 3.
  EXPECT_EQ(world->prefs().GetInt("curAdvice"), 3);
  ASSERT_TRUE(RunUntilScene("Winter"));

  // The managers' file holds the new season: a new run starts in winter at 0.
  Restart();
  ASSERT_TRUE(RunUntilScene("Menu"));
  EXPECT_EQ(seasons().curSeason, Season::WINTER);
  EXPECT_EQ(seasons().nextSeason, Season::SUMMER);
  EXPECT_EQ(seasons().curSeason_Cooldown_Mins, 0.0f);
}

TEST_F(SeasonTest, LeavingWinterKeepsTheAdviceAndAnUnfinishedSeasonOnlyReloads) {
  Play();
  seasons().curSeason = Season::WINTER;
  seasons().nextSeason = Season::SUMMER;
  // A full winter is 20 season minutes, against 30 for summer, so this one is complete and due to
  // change.
  seasons().curSeason_Cooldown_Mins = 20.0f;
  world->prefs().SetInt("curAdvice", 5);
  seasons().LoadSeasonScene(true);
  ASSERT_TRUE(RunUntilScene("Main"));
  EXPECT_EQ(seasons().curSeason, Season::SUMMER);
  // The loading screen shows entry 5 and queues the next one, so the number moves on by one as
  // usual.
  EXPECT_EQ(world->prefs().GetInt("curAdvice"), 6) << "only winter sets the advice queue back";

  // Not complete: the continue action reloads the season's scene without a change.
  seasons().curSeason_Cooldown_Mins = 29.9f;
  seasons().LoadSeasonScene(true);
  EXPECT_FALSE(seasons().isSeasonChanged);
  EXPECT_EQ(seasons().curSeason, Season::SUMMER);
  // A complete season is not changed by the menu's continue action either.
  seasons().curSeason_Cooldown_Mins = 30.0f;
  // Now the season is full but the argument is false, which rules the change out.
  seasons().LoadSeasonScene(false);
  EXPECT_FALSE(seasons().isSeasonChanged);
  EXPECT_EQ(seasons().curSeason, Season::SUMMER);
}

TEST_F(SeasonTest, AnOldPlayerWithoutSeasonProgressGetsAHeadStartByLevel) {
  struct Case {
    int level;
    float minutes;
  };
  // The levels sit on both sides of the steps: 10 gives nothing, 11 gives 9 minutes, 15 and 19
  // both give 12, and 20 gives 15, half a summer.
  for (Case c :
       {Case{10, 0.0f}, Case{11, 9.0f}, Case{15, 12.0f}, Case{19, 12.0f}, Case{20, 15.0f}}) {
    Boot();
    ASSERT_TRUE(RunUntilScene("Menu"));
    player().level = c.level;
    world->Quit();  // writes the player's file and the managers' file
    // Leaves the player's file with its level but no season progress, which is what an old player
    // looks like to the next boot.
    std::filesystem::remove(dataDir + "ManagersData.dat");
    Boot();
    ASSERT_TRUE(RunUntilScene("Menu"));
    Frames(2);
    EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, c.minutes) << "level " << c.level;
    EXPECT_FLOAT_EQ(canvas().FillAmount(wm().windowMenu->seasonProgressBar), c.minutes / 30.0f);
  }
}

// ---------------------------------------------------------------- winter warmth

class WinterTest : public SeasonTest {
 protected:
  void Winter() {
    ASSERT_TRUE(RunUntilScene("Menu"));
    // Set while still in the menu, because leaving it loads the forest of the current season.
    seasons().curSeason = Season::WINTER;
    seasons().nextSeason = Season::SUMMER;
    Frames(2);
    ASSERT_TRUE(Press("WindowMenu.BackClose"));
    ASSERT_TRUE(RunUntilScene("Winter"));
    Frames(2);
    ASSERT_TRUE(Press("WindowLoading.BackClose"));
  }
  FreezeStats& freeze() { return player().freezeStats; }
  PlayerScript& script() { return *player().playerScript; }
  // Gives null when the squirrel has no PlayerBody child or that child has no renderer, so a
  // missing body fails a comparison instead of crashing.
  platform::TextureRef BodyDecal() {
    platform::GameObject* body = player().squirrel->FindChild("PlayerBody");
    auto* r = body ? body->GetComponent<platform::MeshRenderer>() : nullptr;
    return r ? r->sharedMaterial()->GetTexture(platform::Material::kDecalTex) : nullptr;
  }
};

TEST_F(WinterTest, OutsideItCoolsEachSecondFrozenItHurtsAndAHouseWarmsItBack) {
  Winter();
  // Outside, the increment is negative and resistance is added to it, so the sum has to stay below
  // zero for the squirrel to cool.
  ASSERT_LT(freeze().freezeIncValue + player().freezeResist, 0.0f)
      << "the winter forest must cool the squirrel outside";
  player().freezeResist = 0.0f;
  freeze().curFreeze = 500.0f;
  Seconds(5.0f);
  float perSecond = -freeze().freezeIncValue;
  // One cooling step is allowed either way, since the period may be partly over when the count
  // begins.
  EXPECT_NEAR(freeze().curFreeze, 500.0f - 5.0f * perSecond, perSecond);

  freeze().curFreeze = 2.0f;
  int health = player().curHealth;
  Seconds(3.0f);
  EXPECT_EQ(freeze().curFreeze, 0.0f) << "never below frozen";
  EXPECT_LT(player().curHealth, health) << "frozen, it loses health";
  // At most one loss a second, so three in this time.
  EXPECT_GE(player().curHealth, health - 3 * freeze().healthLostValue);

  player().insideHouse = true;
  Seconds(2.0f);
  // Warming starts from 0 and takes a step each tenth of a second, so 2 s give 20 steps, with two
  // allowed for timing.
  EXPECT_NEAR(freeze().curFreeze, 20.0f * freeze().warmIncValue, 2.0f * freeze().warmIncValue);
  freeze().curFreeze = freeze().maxFreeze - 0.5f;
  Seconds(1.0f);
  EXPECT_EQ(freeze().curFreeze, freeze().maxFreeze) << "capped when warm";
}

TEST_F(WinterTest, TheFreezeBarShowsTheWarmthInWinterOnly) {
  Winter();
  EXPECT_TRUE(hud().freezeBar.IsEnable());
  player().freezeResist = 0.0f;
  freeze().curFreeze = 500.0f;
  Seconds(1.2f);  // one outdoor period
  EXPECT_NEAR(canvas().FillAmount(hud().freezeBar.mainFillImage),
              freeze().curFreeze / freeze().maxFreeze, 1e-4f);
  EXPECT_LT(freeze().curFreeze, 500.0f);

  seasons().curSeason = Season::SUMMER;
  seasons().nextSeason = Season::WINTER;
  // With false the season stays as set above and its scene is loaded, which brings the game to the
  // summer forest.
  seasons().LoadSeasonScene(false);
  ASSERT_TRUE(RunUntilScene("Main"));
  Frames(2);
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  EXPECT_FALSE(hud().freezeBar.IsEnable()) << "summer has no freeze bar";
}

TEST_F(WinterTest, SleepingOutsideHalvesTheWarmthOrFreezesWithoutResistance) {
  Winter();
  struct Case {
    float resist;
    float before;
    float after;
  };
  // The last case ends at 0 and not at 150, so the loss is not simply half of the warmth that is
  // left.
  for (Case c :
       {Case{0.0f, 1000.0f, 0.0f}, Case{0.5f, 1000.0f, 500.0f}, Case{0.5f, 300.0f, 0.0f}}) {
    player().freezeResist = c.resist;
    // The previous case left the squirrel asleep, so these flags are cleared before the button is
    // pressed again.
    player().sleeping = false;
    player().actionPause = false;
    player().insideHouse = false;
    freeze().curFreeze = c.before;
    script().SleepButton();
    // No frame runs after the press, so the warmth is lost at once and not during the sleep.
    EXPECT_EQ(freeze().curFreeze, c.after) << "resist " << c.resist << " from " << c.before;
  }
}

TEST_F(WinterTest, TheFrostStageFollowsColdnessAndPutsItsDecalOnTheBody) {
  Winter();
  struct Case {
    float warmth;
    int stage;
  };
  player().insideHouse = true;  // no outdoor cooling between the cases
  int lastStage = 0;
  // Coldness 0.3 exactly (warmth 700) is stage 2: a bound counts as reached.
  for (Case c :
       {Case{1000.0f, 0}, Case{901.0f, 0}, Case{900.0f, 1}, Case{700.0f, 2}, Case{301.0f, 2},
        Case{300.0f, 3}, Case{100.0f, 4}, Case{0.0f, 4}, Case{1000.0f, 0}}) {
    // The house would otherwise warm the squirrel and move the value off the bound being tested.
    freeze().warmIncValue = 0.0f;
    freeze().curFreeze = c.warmth;
    // Seven frames are a little more than the tenth of a second between indoor steps, so at least
    // one step sees the new warmth.
    Frames(7);
    EXPECT_EQ(freeze().curFreezeTextureIndex, c.stage) << "warmth " << c.warmth;
    ASSERT_LT(static_cast<size_t>(c.stage), freeze().freezeBodyTextures.size());
    // The decal is compared when the stage changes; the opening cases stay at stage 0, where none
    // need have been put on yet.
    if (c.stage != lastStage) {
      EXPECT_EQ(BodyDecal(), freeze().freezeBodyTextures[static_cast<size_t>(c.stage)]);
    }
    lastStage = c.stage;
  }
}

TEST_F(WinterTest, TheWinterForestSnowsAroundTheSquirrelAndTheSummerForestDoesNot) {
  Winter();
  platform::GameObject* snow = world->Find("Snowflakes");
  ASSERT_NE(snow, nullptr);
  auto* script = snow->GetComponent<SnowflakesScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->target.get(), player().squirrel.get());
  ASSERT_NE(script->snow.get(), nullptr);
  Frames(2);
  // Snowfall may be on or off at this moment, so the flag is compared with the particle system and
  // not with a fixed value.
  EXPECT_EQ(script->snowFlakesEnabled, script->snow->isPlaying());
  const platform::Transform& t = player().squirrel->transform();
  glm::vec3 expected =
      t.position() + t.forward() * script->offsetForward + glm::vec3(0.0f, script->offsetY, 0.0f);
  // The small distance allowed leaves room for the snow to trail a moving squirrel.
  EXPECT_LT(glm::length(snow->transform().position() - expected), 0.1f)
      << "ahead of and above the squirrel";

  seasons().curSeason = Season::SUMMER;
  seasons().LoadSeasonScene(false);
  ASSERT_TRUE(RunUntilScene("Main"));
  EXPECT_EQ(world->Find("Snowflakes"), nullptr);
}

}  // namespace acorn::testing
