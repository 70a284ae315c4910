/*
 * Drives the in-game HUD inside a running world: a test writes player stats or replaces one of the
 * HUD's callbacks, calls an update method or presses a control, steps frames, and reads the
 * outcome back from the canvas as fill amounts, colours, text and visibility. The callbacks
 * capture locals by reference, so changing the local changes what the HUD sees at its next query.
 * Animations are mostly awaited as conditions with a time limit, because the frame on which they
 * end is not fixed. The longest path is the block screen: fade in, hold, a choice between an ad
 * window, a season change or a plain release, then fade out.
 */
#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "content/textures/RoomTextures.h"
#include "core/GameEvent.h"
#include "core/LanguageScript.h"
#include "family/ChildManager.h"
#include "platform/core/World.h"
#include "services/ServiceHub.h"
#include "ui/SleepNight.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn::testing {

namespace {

class WindowGameTest : public WindowsFixture {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs against a HUD still
  // covered by the loading window.
  void SetUp() override {
    WindowsFixture::SetUp();
    PlayFromMenu();
    ASSERT_TRUE(Press("WindowLoading.BackClose"));
  }
  WindowGame& hud() { return *wm().windowGame; }
  float Fill(platform::ui::WidgetId w) { return canvas().FillAmount(w); }
  float BlockAlpha() { return canvas().GetColor(wm().blockScreen).a; }
  // Runs frames until the condition holds (at most `seconds` of game time).
  bool RunUntil(const std::function<bool()>& done, float seconds = 20) {
    // Counts 60 frames to the second, so the default 20 seconds is 1200 frames. The condition is
    // tested before each frame, so one that already holds costs no frame.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    // The last frame of the loop can be the one that meets the condition, so it is tested once
    // more after it.
    return done();
  }
};

// The limit is inclusive: 15 of 100 is 0.15 and alarms, 16 of 100 does not. Stopping must also
// rewind the animation to time 0, not just pause it partway.
TEST_F(WindowGameTest, TheBorderAlarmPlaysAtFifteenPercentAndStopsAbove) {
  player().maxHealth = 100;
  player().curHealth = 15;
  hud().HealthBarUpdate();
  EXPECT_TRUE(canvas().IsPlaying(hud().health.border));
  player().curHealth = 16;
  hud().HealthBarUpdate();
  EXPECT_FALSE(canvas().IsPlaying(hud().health.border));
  EXPECT_FLOAT_EQ(canvas().AnimationTime(hud().health.border), 0.0f);
}

// Two fills share the bar. On a rise `anim` jumps to the target and `main` catches up; on a fall
// `main` jumps and `anim` lags behind. `smoother` is set while the slower one is still moving, so
// waiting for it to clear means both have settled.
TEST_F(WindowGameTest, HealthRisesBehindItsTrailAndFallsInFrontOfIt) {
  player().maxHealth = 100;
  player().curHealth = 20;
  hud().HealthBarUpdate();
  ASSERT_TRUE(RunUntil([&] { return !hud().health.smoother; }));
  ASSERT_FLOAT_EQ(Fill(hud().health.main), 0.2f);
  player().curHealth = 60;
  hud().HealthBarUpdate();
  EXPECT_FLOAT_EQ(Fill(hud().health.anim), 0.6f) << "the trail shows the target at once";
  // No frame has run since the update, so the front is still near its old 0.2; the same holds for
  // the trail near 0.6 after the fall below.
  EXPECT_LT(Fill(hud().health.main), 0.3f);
  ASSERT_TRUE(RunUntil([&] { return !hud().health.smoother; }));
  EXPECT_FLOAT_EQ(Fill(hud().health.main), 0.6f);
  player().curHealth = 20;
  hud().HealthBarUpdate();
  EXPECT_FLOAT_EQ(Fill(hud().health.main), 0.2f) << "the front drops at once";
  EXPECT_GT(Fill(hud().health.anim), 0.5f);
  ASSERT_TRUE(RunUntil([&] { return !hud().health.smoother; }));
  EXPECT_NEAR(Fill(hud().health.anim), 0.2f, 1e-5);
}

// With the HUD hidden, health 5 must start the alarm although the health fill keeps its old value.
// Sleep has no such delay: 30 gives a fill of 0.3 at once.
TEST_F(WindowGameTest, ARefreshWhileHiddenOnlyMovesTheAlarmAndTheSleepFill) {
  hud().Hide();
  float before = Fill(hud().health.main);
  player().curHealth = 5;
  player().curSleep = 30;
  hud().HealthBarUpdate();
  hud().SleepBarUpdate();
  EXPECT_TRUE(canvas().IsPlaying(hud().health.border));
  EXPECT_FLOAT_EQ(Fill(hud().health.main), before);
  EXPECT_FLOAT_EQ(Fill(hud().sleepBar), 0.3f);
}

// Unlike the player's bar, the front of this one does not lag on a rise: from a settled 0.2 it
// reads 0.7 straight after the update, with no frame in between.
TEST_F(WindowGameTest, ACreatureHealingShowsItsHealthAtOnce) {
  float ratio = 0.2f;
  hud().enemyHealthRatio = [&ratio] { return std::optional<float>(ratio); };
  hud().EnemyBarUpdate();
  ASSERT_TRUE(RunUntil([&] { return !hud().enemy.smoother; }));
  ratio = 0.7f;
  hud().EnemyBarUpdate();
  EXPECT_FLOAT_EQ(Fill(hud().enemy.main), 0.7f);
}

TEST_F(WindowGameTest, ALevelGainRunsTheExperienceBarFullThenToTheNewShare) {
  player().curExp = 80;
  player().maxExp = 100;
  hud().EXPBarUpdate();
  ASSERT_TRUE(RunUntil([&] { return Fill(hud().expBarUI.mainFillImage) >= 0.8f - 1e-4f; }));
  // Two more seconds let the first run come to rest, so it cannot be mistaken for the level-up run
  // measured next.
  Frames(120);
  // 80 + 30 is 110; the level takes 100 of it and leaves 10 towards the next maximum of 115.
  player().ExpGain(30);  // level 2: 10 of 115
  hud().EXPBarUpdate();
  hud().LevelBarUpdate();
  hud().LevelUp();
  // Full is reached on the last step, where the bar empties again at once.
  EXPECT_TRUE(RunUntil([&] { return Fill(hud().expBarUI.mainFillImage) >= 0.95f; }, 1));
  // About 0.087, well below the 0.8 the bar started from, so the wait below is met only after the
  // bar has dropped from full.
  float share = 10.0f / 115.0f;
  EXPECT_TRUE(
      RunUntil([&] { return std::abs(Fill(hud().expBarUI.mainFillImage) - share) < 1e-4f; }, 3));
  EXPECT_EQ(canvas().Text(hud().levelText), "2");
  EXPECT_EQ(canvas().Text(hud().levelUpText),
            LanguageScript::FormatNumber(LanguageScript::dynamicTexts(0, 11), 2));
}

TEST_F(WindowGameTest, TheAggressionWarningFadesInHoldsAndFadesOutAndRestarts) {
  // The panel's visibility and the text's alpha are separate: the panel is shown at once while the
  // text fades, and at the end both must be off.
  platform::ui::WidgetId panel = canvas().Parent(hud().aggroText);
  hud().Aggro();
  EXPECT_TRUE(Shown(panel));
  Frames(60);
  EXPECT_FLOAT_EQ(canvas().GetColor(hud().aggroText).a, 1.0f);
  // Called while the first warning is still fully visible, so this checks that a repeat starts
  // over instead of being ignored or continuing from alpha 1.
  hud().Aggro();
  EXPECT_LE(canvas().GetColor(hud().aggroText).a, 0.05f) << "a new warning starts from alpha 0";
  ASSERT_TRUE(RunUntil([&] { return !Shown(panel); }, 10));
  EXPECT_FLOAT_EQ(canvas().GetColor(hud().aggroText).a, 0.0f);
}

// One row of the block screen table: type, level and ad state are inputs, and the last three
// fields are the expected outcome.
struct BlockCase {
  const char* name;
  ActionPauseType type;
  // Compared with levelToDeathAds, which the test sets to 2.
  int level;
  WindowGame::AdView ad;
  bool ad_window;     // the break hands over to the ad window
  int deathsCounted;  // deaths counted towards an advert
  // Row of LanguageScript::dynamicTexts expected as the caption, read for language 0.
  int captionRow;
};

class BlockScreenTest : public WindowGameTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockScreenTest, FadesInDecidesAndFadesOut) {
  const BlockCase& c = GetParam();
  player().level = c.level;
  player().levelToDeathAds = 2;
  WindowGame::AdView ad = c.ad;
  int deaths = 0, respawns = 0, adLoads = 0;
  hud().adState = [&ad] { return ad; };
  hud().deathWithoutAd = [&deaths] { ++deaths; };
  hud().respawn = [&respawns] { ++respawns; };
  hud().adLoad = [&adLoads] { ++adLoads; };
  if (c.type == ActionPauseType::DIE) player().isDead = true;
  // Set for every type, so the check at the end can tell the types that wake the player from those
  // that must leave the flag alone.
  player().sleeping = true;
  hud().BlockScreen(c.type, false);
  EXPECT_TRUE(hud().blockScreenOn);
  EXPECT_EQ(canvas().Text(hud().blockScreenText), LanguageScript::dynamicTexts(0, c.captionRow));
  EXPECT_TRUE(Shown(canvas().Parent(hud().blockScreenText)));
  EXPECT_FALSE(Pressable("WindowGame.JumpButton")) << "the block screen covers the controls";
  ASSERT_TRUE(RunUntil([&] { return BlockAlpha() >= 1.0f; }, 3));
  // The hold is three seconds, or 180 frames; five more let the decision after it take effect.
  Frames(3 * 60 + 5);
  if (c.ad_window) {
    EXPECT_TRUE(Shown(wm().windowAdObj));
    EXPECT_FALSE(Shown(wm().windowGameObj));
    EXPECT_EQ(adLoads, 1);
    EXPECT_TRUE(hud().blockScreenOn);
    // The adState callback returns this local, so from here on the HUD is told that no pause is
    // due.
    ad.adPause = false;
    wm().windowAd->BackClose();
    EXPECT_TRUE(Shown(wm().windowGameObj));
    // the interstitial the break window came up with runs its own few seconds
    auto& package = *ServiceHub::Of(*world)->package;
    // Waiting for the sponsor to go first keeps its running time out of the five seconds allowed
    // for the block screen to end.
    ASSERT_TRUE(RunUntil([&] { return !package.sponsor(); }, 6));
    Frames(1);
  }
  ASSERT_TRUE(RunUntil([&] { return !hud().blockScreenOn; }, 5));
  EXPECT_FALSE(Shown(wm().blockScreen));
  EXPECT_FLOAT_EQ(BlockAlpha(), 0.0f);
  EXPECT_EQ(deaths, c.deathsCounted);
  // A death respawns exactly once on either path, with or without the ad window.
  EXPECT_EQ(respawns, c.type == ActionPauseType::DIE ? 1 : 0);
  bool wakes = c.type == ActionPauseType::SLEEP || c.type == ActionPauseType::DIE;
  EXPECT_EQ(player().sleeping, !wakes);
  EXPECT_TRUE(Pressable("WindowGame.JumpButton"));
}

// For deaths the rows go through the choices in turn: level 1 is below 2, so there is neither an
// ad nor a count; at level 2 the third ad flag decides between counting the death and opening the
// ad window; with the first two flags off nothing is counted, even at level 3. Mate and child
// never open the window, though all their flags are on.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlockScreenTest,
    ::testing::Values(
        BlockCase{"sleep_no_ads", ActionPauseType::SLEEP, 1, {false, false, false}, false, 0, 2},
        BlockCase{"sleep_ad_due", ActionPauseType::SLEEP, 1, {true, true, false}, true, 0, 2},
        BlockCase{
            "sleep_ads_not_due", ActionPauseType::SLEEP, 1, {true, false, false}, false, 0, 2},
        BlockCase{"mate", ActionPauseType::TAKE_WIFE, 5, {true, true, true}, false, 0, 3},
        BlockCase{"child", ActionPauseType::TAKE_CHILD, 5, {true, true, true}, false, 0, 4},
        BlockCase{"death_below_ad_level", ActionPauseType::DIE, 1, {true, true, true}, false, 0, 5},
        BlockCase{
            "death_without_death_ad", ActionPauseType::DIE, 2, {true, true, false}, false, 1, 5},
        BlockCase{"death_with_death_ad", ActionPauseType::DIE, 2, {true, true, true}, true, 0, 5},
        BlockCase{"death_ads_off", ActionPauseType::DIE, 3, {false, false, true}, false, 0, 5}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// The fades take their second whatever the frame rate: a slow phone draws 25 frames a second.
TEST_F(WindowGameTest, TheBlockScreenFadesInAndOutInASecondAtAnyFrameRate) {
  for (float fps : {25.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    WindowGame::AdView ad{false, false, false};
    hud().adState = [&ad] { return ad; };
    // A type that does not hand over to the ad window, so only the fades and the hold are timed.
    // Each pass ends with the block screen off, which gives the next rate a fresh start.
    hud().BlockScreen(ActionPauseType::TAKE_WIFE, false);
    auto secondsUntil = [&](const std::function<bool()>& done) {
      float t = 0.0f;
      while (!done() && t < 10.0f) {
        // Steps the world by hand, because the frame length is what varies here. The ten-second
        // cap ends the loop if a stage never finishes.
        world->Step(1.0f / fps);
        t += 1.0f / fps;
      }
      return t;
    };
    float in = secondsUntil([&] { return BlockAlpha() >= 1.0f; });
    // Each stage can end up to a frame late, so the tolerance is given in frames and grows with
    // the stages already passed. At 25 frames a second 1.5 frames is 0.06 s, at 144 about 0.01 s.
    EXPECT_NEAR(in, 1.0f, 1.5f / fps);
    float held = secondsUntil([&] { return BlockAlpha() < 1.0f; });
    EXPECT_NEAR(held, 3.0f, 2.5f / fps);
    float out = secondsUntil([&] { return !hud().blockScreenOn; });
    // The sum is compared, three seconds of hold plus one of fade, because the frame that ends the
    // hold already belongs to the fade out.
    EXPECT_NEAR(held + out, 4.0f, 3.5f / fps);
  }
}

TEST_F(WindowGameTest, AFastBlockHasNoCaptionAndNoFadeIn) {
  WindowGame::AdView ad{true, true, false};
  hud().adState = [&ad] { return ad; };
  // The checks follow without a frame in between, so full black, the missing caption and the ad
  // decision must all come from this one call.
  hud().BlockScreen(ActionPauseType::SLEEP, true);
  EXPECT_FALSE(Shown(canvas().Parent(hud().blockScreenText)));
  EXPECT_FLOAT_EQ(BlockAlpha(), 1.0f);
  EXPECT_TRUE(Shown(wm().windowAdObj)) << "straight to the ad decision";
}

TEST_F(WindowGameTest, SleepingInAHouseWhenTheSeasonIsDueLoadsTheNextSeason) {
  player().insideHouse = true;
  player().sleeping = true;
  // Answering yes here spares the test from playing through the days of a season.
  hud().seasonDue = [] { return true; };
  Managers::seasonManager->curSeason = Season::WINTER;
  hud().BlockScreen(ActionPauseType::SLEEP, false);
  ASSERT_TRUE(RunUntilScene("Winter"));
  // The block, the sleep and the caption belong to the old scene's HUD flow; left set, they would
  // hold the player in the new season.
  EXPECT_FALSE(hud().blockScreenOn);
  EXPECT_FALSE(player().sleeping);
  EXPECT_FALSE(Shown(canvas().Parent(hud().blockScreenText))) << "no sleep caption in winter";
  EXPECT_FALSE(Shown(hud().blockAdviceObj));
  Frames(2);
  EXPECT_TRUE(Shown(wm().windowLoadingObj)) << "the loading screen covers the change";
  EXPECT_EQ(TimeScale(), 0.0f);
}

// A sleep is not a black card: the block screen becomes a night through which the scene (the
// squirrel curled up) shows dimmed, with letters rising over the sleeper; every other block
// stays black.
TEST_F(WindowGameTest, ASleepShowsTheSceneUnderANightAndOtherBlocksStayBlack) {
  WindowGame::AdView ad{false, false, false};
  hud().adState = [&ad] { return ad; };
  player().sleeping = true;
  hud().BlockScreen(ActionPauseType::SLEEP, false);
  ASSERT_TRUE(RunUntil([&] { return BlockAlpha() >= 1.0f; }, 3));
  EXPECT_EQ(canvas().SpriteName(canvas().Sprite(wm().blockScreen)), SleepNight::kSprite);
  platform::ui::Color tint = canvas().GetColor(wm().blockScreen);
  // With channels no larger than 1, the product is 1 only if all three are, so one comparison
  // proves a white tint.
  EXPECT_FLOAT_EQ(tint.r * tint.g * tint.b, 1.0f) << "the night drawn as painted";
  platform::Image nightPicture = RoomTextures::NightVignette();
  // Takes positions from 0 to 1. Scaling by width - 1 and height - 1 keeps 1.0 on the last pixel
  // instead of one past it; channel 3 is the alpha byte.
  auto alphaAt = [&](float u, float v) {
    int x = static_cast<int>(u * (nightPicture.width - 1));
    int y = static_cast<int>(v * (nightPicture.height - 1));
    return nightPicture.Pixel(x, y)[3] / 255.0f;
  };
  EXPECT_LT(alphaAt(0.5f, 0.55f), 0.6f) << "the sleeper shows through the middle";
  EXPECT_GT(alphaAt(0.02f, 0.98f), 0.85f) << "the night darkens to the edges";
  EXPECT_TRUE(canvas().ActiveInHierarchy(hud().night.letters));
  // The letters change from frame to frame, so the highest alpha over a second is taken rather
  // than the value at one moment.
  float brightest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    for (platform::ui::WidgetId letter : hud().night.letter)
      brightest = std::max(brightest, canvas().GetColor(letter).a);
  }
  EXPECT_GT(brightest, 0.8f) << "the letters rise and show";
  EXPECT_FALSE(canvas().ActiveInHierarchy(hud().night.curtain)) << "no season change is due";
  ASSERT_TRUE(RunUntil([&] { return !hud().blockScreenOn; }, 6));
  EXPECT_FALSE(canvas().ActiveInHierarchy(hud().night.letters));

  // Run on the same HUD right after the sleep, so it also proves that the night's sprite, tint and
  // letters are cleared for the next block.
  player().isDead = true;
  hud().BlockScreen(ActionPauseType::DIE, false);
  ASSERT_TRUE(RunUntil([&] { return BlockAlpha() >= 1.0f; }, 3));
  EXPECT_EQ(canvas().Sprite(wm().blockScreen), platform::ui::kNoSprite);
  EXPECT_FLOAT_EQ(canvas().GetColor(wm().blockScreen).r, 0.0f);
  EXPECT_FALSE(canvas().ActiveInHierarchy(hud().night.letters));
}

// Into the next season the night closes to black in the hold's last second, so the loading
// screen comes out of black; the hold keeps its length.
TEST_F(WindowGameTest, ASleepIntoTheNextSeasonClosesToBlackBeforeTheLoading) {
  player().insideHouse = true;
  player().sleeping = true;
  hud().seasonDue = [] { return true; };
  Managers::seasonManager->curSeason = Season::WINTER;
  hud().BlockScreen(ActionPauseType::SLEEP, false);
  auto curtain = [&] { return canvas().GetColor(hud().night.curtain).a; };
  float seconds = 0.0f;
  while (curtain() <= 0.0f && seconds < 6.0f) {
    Frames(1);
    seconds += 1.0f / 60.0f;
  }
  // One second of fade in plus the first two of the three-second hold.
  EXPECT_NEAR(seconds, 3.0f, 0.1f) << "after the fade in and two seconds of the night";
  float closed = 0.0f;
  while (hud().blockScreenOn && seconds < 6.0f) {
    // Sampled before the frame is run, so the last sample is one frame short of the end; the 0.95
    // limit below leaves room for that.
    closed = std::max(closed, curtain());
    Frames(1);
    seconds += 1.0f / 60.0f;
  }
  EXPECT_GT(closed, 0.95f) << "black before the season changes";
  EXPECT_NEAR(seconds, 4.0f, 0.1f) << "the hold keeps its length";
  ASSERT_TRUE(RunUntilScene("Winter"));
  EXPECT_FALSE(canvas().ActiveInHierarchy(hud().night.curtain));
}

TEST_F(WindowGameTest, MenuFromTheHudStopsTimeAndItsBackControlReturns) {
  ASSERT_TRUE(Press("WindowGame.MenuButton"));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_FALSE(Shown(wm().windowGameObj));
  // The menu must be able to close while the time scale is 0, or the game could not be resumed.
  ASSERT_TRUE(Press("WindowMenu.BackClose"));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(Shown(wm().windowGameObj));
}

TEST_F(WindowGameTest, TheChildControlsBroadcastTheirEvents) {
  std::vector<std::string> heard;
  for (const char* e : {GameEvent::CHILD_CALL_BUTTON, GameEvent::CHILD_UNCALL_BUTTON,
                        GameEvent::CHILD_EAT_BUTTON, GameEvent::CHILD_SPECIAL_BUTTON}) {
    // `e` is captured by value because the loop variable changes; each listener must report its
    // own event.
    world->messenger().AddListener(e, [&heard, e] { heard.emplace_back(e); });
  }
  for (platform::ui::WidgetId b :
       {hud().childCallButton, hud().childUncallButton, hud().childEatButton}) {
    // Switched on directly, so the presses do not need a child in a matching state.
    canvas().SetActive(b, true);
  }
  wm().ShowChildSpecialButton(ChildSpecialButtonState::CHILD_DRINK);
  Frames(1);
  for (const char* c : {"WindowGame.ChildCallButton", "WindowGame.ChildUncallButton",
                        "WindowGame.ChildEatButton", "WindowGame.ChildSpecialButton"}) {
    ASSERT_TRUE(Press(c)) << c;
  }
  // Comparing with literal strings pins the values of the constants as well as the order, and
  // shows that each press sends one event.
  EXPECT_EQ(heard, (std::vector<std::string>{"CHILD_CALL_BUTTON", "CHILD_UNCALL_BUTTON",
                                             "CHILD_EAT_BUTTON", "CHILD_SPECIAL_BUTTON"}));
}

TEST_F(WindowGameTest, TheAttackIsHeldWhileTheFingerStaysDown) {
  std::vector<bool> held;
  hud().attackHeld = [&held](bool h) { held.push_back(h); };
  const platform::ControlRegistry::Control* c = world->controls().Find("WindowGame.AttackPressed");
  // The pointer is tested first, so an unregistered control fails the test instead of being
  // dereferenced.
  ASSERT_TRUE(c && c->held && c->pressable());
  c->down();
  Frames(10);
  c->up();
  // Ten frames pass with the finger down, yet the callback is heard just twice: it reports
  // changes, not every frame.
  EXPECT_EQ(held, (std::vector<bool>{true, false}));
}

// The fill is a ratio, 500 of 1000 giving 0.5, but the alarm compares the current value itself
// with 900, so 950 stops it.
TEST_F(WindowGameTest, TheFreezeBarShowsOnlyInWinterWithItsAlarmOnTheRawValue) {
  float cur = 500, max = 1000;
  hud().freezeStats = [&] { return std::pair<float, float>(cur, max); };
  hud().FreezeBarUpdate(0, false);
  EXPECT_FALSE(hud().freezeBar.IsEnable()) << "summer";
  Managers::seasonManager->curSeason = Season::WINTER;
  hud().FreezeBarUpdate(0, false);
  EXPECT_TRUE(hud().freezeBar.IsEnable());
  EXPECT_FLOAT_EQ(Fill(hud().freezeBar.mainFillImage), 0.5f);
  EXPECT_TRUE(canvas().IsPlaying(hud().freezeBar.alarmAnimation)) << "500 is below 900";
  cur = 950;
  hud().FreezeBarUpdate(0, false);
  EXPECT_FALSE(canvas().IsPlaying(hud().freezeBar.alarmAnimation));
}

TEST_F(WindowGameTest, TheChildNeedIconShowsTheCurrentNeedAndStaysWithoutOne) {
  WindowGame::ChildView child;
  child.hasNeeds = true;
  child.curNeed = ChildNeed::ATTACK_SNAKE;
  hud().childState = [&child] { return std::optional<WindowGame::ChildView>(child); };
  hud().ChildNeedUpdate();
  EXPECT_TRUE(Shown(hud().childIconImage));
  EXPECT_EQ(canvas().SpriteName(canvas().Sprite(hud().childIconImage)),
            hud().childNeedSprites[ToInt(ChildNeed::ATTACK_SNAKE)]);
  // Without a need the icon keeps the last picture instead of going blank.
  child.curNeed = ChildNeed::NONE;
  hud().ChildNeedUpdate();
  EXPECT_EQ(canvas().SpriteName(canvas().Sprite(hud().childIconImage)),
            hud().childNeedSprites[ToInt(ChildNeed::ATTACK_SNAKE)]);
}

TEST_F(WindowGameTest, AFinishedFirstStageRunsTheChildBarFullEmptiesItAndRunsToTheNewShare) {
  WindowGame::ChildView child;
  child.childStage = 1;
  // The game has a stage-1 child too: without one its HUD step would put the bar away.
  Managers::childManager->childStage = 1;
  child.curStageProgressValue = 8;
  child.neededStageProgressValue = 10;
  hud().childState = [&child] { return std::optional<WindowGame::ChildView>(child); };
  hud().ChildBarUpdate(true);
  ASSERT_TRUE(RunUntil([&] { return !hud().childBarInside.IsEnable(); }, 4));
  EXPECT_FLOAT_EQ(Fill(hud().childBarInside.mainFillImage), 0.8f);
  // The drop from 8 to 2 stands for a passed stage, so the bar must not run backwards from 0.8 to
  // 0.2.
  child.curStageProgressValue = 2;  // the stage was passed: 2 of the next 10
  hud().ChildBarUpdate(true);
  EXPECT_TRUE(hud().childBarInside.IsEnable());
  // The inner bar switches itself off when its run is over. The limit is twice the earlier one
  // because this run has two parts, up to full and then from empty to 0.2.
  ASSERT_TRUE(RunUntil([&] { return !hud().childBarInside.IsEnable(); }, 8));
  EXPECT_NEAR(Fill(hud().childBarInside.mainFillImage), 0.2f, 1e-4);
}

// The test never puts the player to sleep itself, so the flag comes from ChildRelease, which uses
// it to hold the player; closing the screen must clear it again.
TEST_F(WindowGameTest, TheChildLeavingBlocksThePlayerUntilItsScreenIsClosed) {
  hud().ChildRelease();
  EXPECT_TRUE(player().sleeping);
  EXPECT_TRUE(Shown(hud().childGrowScreenBlock));
  EXPECT_FALSE(Pressable("WindowGame.JumpButton"));
  ASSERT_TRUE(Press("WindowGame.ChildReleaseEnd"));
  EXPECT_FALSE(player().sleeping);
  EXPECT_FALSE(Shown(hud().childGrowScreenBlock));
}

}  // namespace

}  // namespace acorn::testing
