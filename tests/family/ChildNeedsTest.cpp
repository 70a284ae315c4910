/*
 * Checks which wishes the child makes, how long they last, what meeting them adds and which HUD
 * controls go with its stage and place. The tests write state straight into the family, needs and
 * player objects, let frames or seconds pass, and read the result back from those objects. Setting
 * curNeed to NONE is how a test asks for a new choice, and time must pass afterwards for the
 * choice to be made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "family/FamilyFixture.h"
#include "world/SeasonManager.h"

namespace acorn::testing {

class ChildNeedsTest : public FamilyFixture {
 protected:
  // Seconds until `done` holds (at most `limit`).
  float Until(const std::function<bool()>& done, float limit) {
    // The condition is tested before each frame, so one that already holds gives 0. One that never
    // holds gives the limit instead of a failure: 6 s stops after 360 frames and returns 6.0.
    int frames = 0;
    while (!done() && frames < static_cast<int>(limit * 60.0f)) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) / 60.0f;
  }
  // Runs until the child has a wish (at most `seconds`), and returns it.
  ChildNeed NextWish(float seconds = 5.0f) {
    // The default 5 s allows 300 frames. If they run out the result is NONE, so callers rule that
    // out before they use the wish.
    for (int i = 0; i < static_cast<int>(seconds * 60) && needs().curNeed == ChildNeed::NONE; ++i)
      Frames(1);
    return needs().curNeed;
  }
};

TEST_F(ChildNeedsTest, AStageOneChildWishesOnlyForFoodAndNeverTheSameTwiceInARow) {
  family().AddStageProgress(1, false);
  ChildNeed last = ChildNeed::NONE;
  for (int i = 0; i < 25; ++i) {
    // Dropping the wish by hand starts the next choice, while `last` keeps the previous one for
    // comparison.
    needs().curNeed = ChildNeed::NONE;
    Seconds(2.1f);  // the pause after a choice
    ChildNeed wish = NextWish();
    ASSERT_NE(wish, ChildNeed::NONE);
    // This relies on the enum order: foods must be numbered no higher than EAT_MUSHROOM.
    EXPECT_LE(ToInt(wish), ToInt(ChildNeed::EAT_MUSHROOM)) << "only food at stage 1";
    EXPECT_NE(wish, last);
    last = wish;
  }
}

TEST_F(ChildNeedsTest, AStageTwoChildWishesForHuntsAndDrinksTooButNeverSleep) {
  family().childStage = 2;
  // Thirst is set here and again after each round, so that a drink stays possible for every
  // choice.
  needs().isChildThirst = true;
  // The counters are indexed by the wish's number, so NONE must be ruled out before counting and
  // the size must cover every wish.
  std::vector<int> seen(8, 0);
  for (int i = 0; i < 60; ++i) {
    needs().curNeed = ChildNeed::NONE;
    Seconds(2.1f);
    ChildNeed wish = NextWish();
    ASSERT_NE(wish, ChildNeed::NONE);
    seen[static_cast<size_t>(ToInt(wish))] += 1;
    needs().isChildThirst = true;
  }
  EXPECT_EQ(seen[ToInt(ChildNeed::SLEEP)], 0);
  // One appearance in 60 rounds is enough; how often each wish comes up is not checked.
  EXPECT_GT(seen[ToInt(ChildNeed::ATTACK_MOUSE)], 0);
  EXPECT_GT(seen[ToInt(ChildNeed::DRINK)], 0);
}

// The current wish counts three times, with the wish sound and a step of the growth quest;
// anything else the child does gives its base value quietly.
TEST_F(ChildNeedsTest, MeetingTheWishCountsThreeTimesWithItsSoundAndQuestStep) {
  GiveHouse();
  player().haveWife = true;
  OnlyPosition(P::ChildGrowQuest);
  family().AddStageProgress(1, false);
  // All needs get the same base value, so a different gain can only come from the multiplier: 3 *
  // 20 = 60 for the wish, 20 for another food.
  family().progressForNeeds.assign(8, 20.0f);
  Seconds(4);  // the growth quest is offered
  ASSERT_NE(spawner().curQuest(), nullptr);
  // The last three fields are changes caused by one report, not totals, so both cases can run on
  // the same child and quest.
  struct Case {
    const char* what;
    ChildNeed wish, met;
    float added;
    int sounds, questSteps;
  };
  const Case cases[] = {
      {"the wish itself", ChildNeed::EAT_BERRY, ChildNeed::EAT_BERRY, 60, 1, 1},
      {"another food", ChildNeed::EAT_BERRY, ChildNeed::EAT_ACORN, 20, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    needs().curNeed = c.wish;
    float before = family().curStageProgressValue;
    int sounds = PlayedCount(SoundIndex::CHILD_NEED);
    int steps = spawner().curQuest()->curQuestProgress();
    needs().ReportProgress(c.met);
    EXPECT_FLOAT_EQ(family().curStageProgressValue - before, c.added);
    EXPECT_EQ(PlayedCount(SoundIndex::CHILD_NEED) - sounds, c.sounds);
    EXPECT_EQ(spawner().curQuest()->curQuestProgress() - steps, c.questSteps);
    // Only the matching report clears the wish; after another food it still stands.
    EXPECT_EQ(needs().curNeed == ChildNeed::NONE, c.wish == c.met);
  }
}

TEST_F(ChildNeedsTest, AnUnmetWishIsReplacedAndItsIconReturnsTwoSecondsAfterTheChoice) {
  needs().childNeedUpdateInterval = 3.0f;  // the game's 300 s, shortened
  FamilyAtHome();
  family().AddStageProgress(1, false);
  family().ChangeState(ChildState::NEST_SITTING);
  ChildNeed first = NextWish();
  ASSERT_NE(first, ChildNeed::NONE);
  float shownAfter = Until([&] { return Shown(hud().childIconImage); }, 6.0f);
  EXPECT_GE(shownAfter, 2.0f) << "not before the pause after the choice";
  // The second wait starts where the first one ended, so the sum is the wish's whole life since it
  // was chosen.
  float lived = shownAfter + Until([&] { return needs().curNeed != first; }, 8.0f);
  // From the choice: the 2 s pause, then 3 s of age in steps of 0.1 s.
  EXPECT_NEAR(lived, 5.0f, 0.25f);
  // The frame that ends the old wish already holds its successor, so a wish replaced by age leaves
  // no gap of NONE.
  EXPECT_NE(needs().curNeed, ChildNeed::NONE);
  EXPECT_FALSE(Shown(hud().childIconImage)) << "hidden while the next one is chosen";
  EXPECT_NEAR(Until([&] { return Shown(hud().childIconImage); }, 4.0f), 2.0f, 0.2f);
}

TEST_F(ChildNeedsTest, AChildThatDrankIsNotThirstyForTenSeconds) {
  family().childStage = 2;
  needs().isChildThirst = true;
  needs().ReportProgress(ChildNeed::DRINK);
  EXPECT_FALSE(needs().isChildThirst);
  // The two waits bracket the ten seconds: 9.8 s is still inside, and 9.8 + 0.7 = 10.5 s is past
  // the end.
  Seconds(9.8f);
  EXPECT_FALSE(needs().isChildThirst);
  Seconds(0.7f);
  EXPECT_TRUE(needs().isChildThirst);
}

TEST_F(ChildNeedsTest, TheHudShowsTheChildControlsThatFitItsStageAndPlace) {
  struct Case {
    const char* what;
    int stage;
    bool winter, inside, buttonsOn;
    ChildState state;
    bool call, uncall, outsideBar, insideBar;
  };
  const Case cases[] = {
      {"no child", 0, false, false, true, ChildState::DISABLED, false, false, false, false},
      {"winter hides everything", 2, true, false, true, ChildState::FOLLOWING, false, false, false,
       false},
      {"at home, the player out", 2, false, false, true, ChildState::DISABLED, true, false, false,
       false},
      {"out with the player", 2, false, false, true, ChildState::FOLLOWING, false, true, true,
       false},
      {"in the nest, the player out", 2, false, false, true, ChildState::NEST_SITTING, false, false,
       false, false},
      {"in the nest, the player in", 2, false, true, true, ChildState::NEST_SITTING, false, false,
       false, true},
      {"during a transition", 2, false, false, false, ChildState::FOLLOWING, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    family().childStage = c.stage;
    family().state = c.state;
    Managers::seasonManager->curSeason = c.winter ? Season::WINTER : Season::SUMMER;
    player().insideHouse = c.inside;
    script().childButtonsEnable = c.buttonsOn;
    // The outside bar is switched off first, so one left on by an earlier row can't pass for one
    // this row turned on.
    hud().childBarOutside.IsEnable(false);
    // The step is called directly, without running a frame that could change the staged state.
    needs().BarsActivityStep();
    EXPECT_EQ(Shown(hud().childCallButton), c.call);
    EXPECT_EQ(Shown(hud().childUncallButton), c.uncall);
    EXPECT_EQ(hud().childBarOutside.IsEnable(), c.outsideBar);
    EXPECT_EQ(hud().childBarInside.IsEnable(), c.insideBar);
  }
}

}  // namespace acorn::testing
