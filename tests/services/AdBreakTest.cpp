/*
 * Checks when an advert break falls due, what serves it and how it ends. The first tests call two
 * rules as plain functions, the next run an AdScript alone in a bare world, and the rest play the
 * booted game, where a sleep or a death opens the break window. Time is simulated: stepped frames
 * of a sixtieth of a second drive the timers, and the device clock can be moved forward by hand.
 * Tests write the ad script's fields directly to reach a state without playing up to it, then wait
 * with RunUntil for the screen to follow.
 */
#include <gtest/gtest.h>

#include <climits>

#include "../ui/WindowsFixture.h"
#include "player/PlayerScript.h"
#include "services/AdScript.h"
#include "services/ServiceHub.h"
#include "world/House.h"

namespace acorn::testing {
namespace {

// ---------------------------------------------------------------- the rules on their own

TEST(AdRulesTest, CountdownTextIsMinutesAndSecondsWithoutLeadingZeros) {
  // Milliseconds are cut to whole seconds, never rounded: 61500 is 61 s, so 1 minute and 1 second,
  // written "1:1", and 999 is already "0:0".
  struct Case {
    int64_t leftMs;
    const char* text;
  } cases[] = {{61500, "1:1"},  {65000, "1:5"}, {120000, "2:0"},
               {59999, "0:59"}, {999, "0:0"},   {0, "0:0"}};
  for (const Case& c : cases)
    EXPECT_EQ(AdScript::CountdownText(c.leftMs), c.text) << c.leftMs;
}

TEST(AdRulesTest, DeathServesBreakUnlessTheRemainderIsZero) {
  // The rows with frequency 0 fix that a zero divisor leaves the count itself as the remainder, so
  // 5 serves and 0 does not. INT_MIN with -1 must count as remainder zero. Both divisions are
  // undefined in plain C++, so the rule has to handle them before using the % operator.
  struct Case {
    int count, frequency;
    bool serves;
  } cases[] = {{2, 3, true},  {3, 3, false},  {4, 3, true},      {6, 3, false},
               {5, 0, true},  {0, 0, false},  {7, -1, false},    {INT_MIN, -1, false},
               {4, -3, true}, {3, -3, false}, {INT_MIN, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(AdScript::DeathServesBreak(c.count, c.frequency), c.serves)
        << c.count << " mod " << c.frequency;
}

// A world with only the ad script: the play-time timer counted by hand.
class AdTimerTest : public ::testing::Test {
 protected:
  AdTimerTest() : ads(world.Create("Ads").AddComponent<AdScript>()) { Frames(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world.Step(1.0f / 60.0f);
  }
  // Members are built in declaration order, and ads refers to a component that the world creates,
  // so the world has to stay first.
  platform::World world;
  AdScript& ads;
};

TEST_F(AdTimerTest, BreakIsDueOnTheSeventeenthTickAndOneTimerCounts) {
  ASSERT_FLOAT_EQ(ads.spawnInterval, 15.0f);
  ads.AdLoad();
  ads.AdLoad();  // the scene load and the HUD both ask: still one timer
  // The extra 30 frames put each check half a second past a tick: 8.5 s gives 8 ticks, 16.5 s
  // gives 16 and 17.5 s gives the 17th.
  Frames(8 * 60 + 30);
  EXPECT_EQ(ads.timeFromSpawnAd, 8) << "two timers would have counted 16";
  Frames(8 * 60);
  EXPECT_EQ(ads.timeFromSpawnAd, 16);
  EXPECT_FALSE(ads.adPause) << "16 ticks counted, none due yet";
  Frames(60);
  EXPECT_TRUE(ads.adPause) << "the 17th tick makes the break due";
  EXPECT_EQ(ads.timeFromSpawnAd, 0);
  EXPECT_FALSE(ads.TimerRunning());
}

TEST_F(AdTimerTest, AdvertsSwitchedOffStopTheTimer) {
  ads.AdLoad();
  Frames(3 * 60 + 30);
  ads.adEnable = false;
  ads.AdLoad();
  // Half a minute is well beyond the 17 ticks that would make a break due, so a count still at 3
  // shows that the timer stopped.
  Frames(30 * 60);
  EXPECT_EQ(ads.timeFromSpawnAd, 3);
  EXPECT_FALSE(ads.adPause);
}

TEST_F(AdTimerTest, ElapsedTimeFollowsTheBootClockAndSurvivesARestart) {
  auto& clock = static_cast<platform::SimulatedDeviceClock&>(world.deviceClock());
  ads.startPauseSystemTime = *clock.ElapsedRealtimeMs(nullptr);
  clock.Advance(5000);
  EXPECT_EQ(ads.ElapsedTime(), 5000);
  clock.Reboot(2000);  // the device restarted: its boot clock is below the start
  // After the restart the clock reads 2000, below the stored start. The start is then put at 1,
  // which gives 2000 - 1 = 1999. It isn't put at 0, the value the field has once a break is over.
  EXPECT_EQ(ads.ElapsedTime(), 1999);
  EXPECT_EQ(ads.startPauseSystemTime, 1);
  clock.bootClockFailure = "no boot clock";
  // Without a boot clock the tick count takes its place, measured from the same start of 1.
  EXPECT_EQ(ads.ElapsedTime(), clock.TickCountMs() - 1);
}

TEST_F(AdTimerTest, TheRewardedPeriodEndsAfterItsMinutesOfWallClock) {
  ads.StartRewarder();
  ads.StartRewarder();  // one routine, started once
  ASSERT_EQ(ads.rewardedStartTimer, world.deviceClock().WallClockMs());
  // The period is 120 minutes: at 119 the reward is still unavailable, and one more minute reaches
  // the limit exactly, which already counts as over.
  world.deviceClock().Advance(119 * 60000);
  ads.CheckRewardedState();
  EXPECT_FALSE(ads.rewardedEnable);
  world.deviceClock().Advance(60000);
  ads.CheckRewardedState();
  EXPECT_TRUE(ads.rewardedEnable);
}

// ---------------------------------------------------------------- the break in the real game

class AdBreakTest : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    PlayFromMenu();
    ASSERT_TRUE(Press("WindowLoading.BackClose"));
    Frames(2);
    // the rules with their own defaults, not the forest's
    ads().spawnInterval = 15.0f;
    // Two minutes in milliseconds. The countdown test computes its clock jump from this 120000.
    ads().blockInterval = 120000.0f;
  }
  AdScript& ads() { return *player().adScript; }
  WindowGame& hud() { return *wm().windowGame; }
  platform::SimulatedDeviceClock& clock() {
    return static_cast<platform::SimulatedDeviceClock&>(world->deviceClock());
  }
  bool AdShown() { return Shown(wm().windowAdObj); }
  platform::LocalPublisherPackage& package() { return *ServiceHub::Of(*world)->package; }
  // The break window opens under an interstitial; its controls are reachable once it is gone.
  void WaitSponsorGone() {
    // RunUntil tests its condition before the first frame, so without these frames it could
    // succeed before the interstitial has even appeared.
    Frames(2);
    ASSERT_TRUE(RunUntil([&] { return !package().sponsor(); }, 6));
    Frames(1);
  }
  // Sets the state the timer leaves at its 17th tick, break due and counter back at zero, without
  // playing those seconds.
  void MakeDue() {
    ads().adPause = true;
    ads().timeFromSpawnAd = 0;
  }
  // Starts the sleep directly by setting the flag and the blocking screen together. Tests then
  // wait for blockScreenOn to clear as the sign that the sleep is over.
  void Sleep() {
    player().sleeping = true;
    hud().BlockScreen(ActionPauseType::SLEEP, false);
  }
  void Die() { player().playerScript->Damage(100000, false); }
  // Steps frames until the condition holds, checking before each frame and once more after the
  // last. A condition that is already true costs no frame, and 1.1 seconds allows 66 frames.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  int HouseFood() {
    int sum = 0;
    for (const auto& h : player().houses)
      if (h) sum += h->curFood;
    return sum;
  }
};

TEST_F(AdBreakTest, SleepServesTheDueBreakAndItsCountdownEndsItself) {
  MakeDue();
  Sleep();
  ASSERT_TRUE(RunUntil([&] { return AdShown(); }, 10));
  EXPECT_FALSE(Shown(wm().windowGameObj));
  ASSERT_TRUE(RunUntil([&] { return ads().countdownMs.has_value(); }, 2));
  EXPECT_GT(*ads().countdownMs, 118000);
  EXPECT_EQ(canvas().Text(wm().windowAd->adTime), AdScript::CountdownText(*ads().countdownMs));
  // 2.5 s before the end: still waiting; the next second leaves less than one: it ends.
  clock().Advance(120000 - 2500 - ads().ElapsedTime());
  // If 700 ms had elapsed, the clock moved on by 116800, leaving 2500. These 62 frames are just
  // over a second, so the countdown is refreshed at least once and stands near 1500, inside the
  // two bounds below.
  Frames(62);
  EXPECT_TRUE(AdShown());
  EXPECT_LE(*ads().countdownMs, 2500);
  EXPECT_GT(*ads().countdownMs, 999);
  ASSERT_TRUE(RunUntil([&] { return !AdShown(); }, 1.1f));
  EXPECT_FALSE(ads().adPause);
  ASSERT_TRUE(RunUntil([&] { return !hud().blockScreenOn; }, 5));
  EXPECT_FALSE(player().sleeping);
  EXPECT_TRUE(Shown(wm().windowGameObj));
  // the countdown notices within a second and the play-time timer counts again, once
  ASSERT_TRUE(RunUntil([&] { return ads().TimerRunning(); }, 2));
  EXPECT_EQ(ads().startPauseSystemTime, 0);
  // The timer is already running here, so a further request must not add a second one: five
  // seconds have to give 5 ticks, not 10.
  ads().AdLoad();
  int before = ads().timeFromSpawnAd;
  Frames(5 * 60);
  EXPECT_EQ(ads().timeFromSpawnAd - before, 5);
}

TEST_F(AdBreakTest, SleepBeforeTheBreakIsDueFadesOutWithoutTheWindow) {
  ads().adPause = false;
  Sleep();
  ASSERT_TRUE(RunUntil([&] { return !hud().blockScreenOn; }, 10));
  EXPECT_FALSE(AdShown());
}

TEST_F(AdBreakTest, DeathAtLevelOneServesNothingButTheNextSleepServesTheBreak) {
  ASSERT_EQ(player().level, 1);
  ads().adsCount = 2;
  ads().CheckAdsEnable();
  Die();
  EXPECT_TRUE(ads().adPause);
  EXPECT_TRUE(ads().isDeadAd);
  // Collected on each frame, because a window that opened and closed again would not show in a
  // check made at the end.
  bool everShown = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        everShown |= AdShown();
        return !hud().blockScreenOn;
      },
      10));
  EXPECT_FALSE(everShown);
  EXPECT_FALSE(player().isDead) << "respawned";
  EXPECT_EQ(ads().adsCount, 2) << "a death below the level counts nothing";
  EXPECT_TRUE(ads().adPause) << "the break the death made due waits";
  Sleep();
  ASSERT_TRUE(RunUntil([&] { return AdShown(); }, 10));
}

TEST_F(AdBreakTest, DeathsServeBreaksTwoInThree) {
  player().ExpGain(player().maxExp);
  ASSERT_GE(player().level, 2);
  // The count is tested before the death and raised by it: 2 mod 3 is 2, so the first death
  // serves. The count is then 3 with remainder 0, so the second does not, and 4 mod 3 is 1, which
  // enables the next.
  ads().adsCount = 2;
  ads().adsFrequency = 3;
  ads().CheckAdsEnable();
  ASSERT_TRUE(ads().isDeadAdEnabled);
  Die();
  ASSERT_TRUE(RunUntil([&] { return AdShown(); }, 10));
  // Ends the break at once instead of waiting out its two minutes.
  wm().windowAd->DestroyCurAd();
  EXPECT_EQ(ads().adsCount, 3);
  EXPECT_FALSE(ads().isDeadAdEnabled);
  EXPECT_FALSE(player().isDead);
  ASSERT_TRUE(RunUntil([&] { return !hud().blockScreenOn; }, 5));
  Frames(120);
  Die();
  bool everShown = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        everShown |= AdShown();
        return !hud().blockScreenOn;
      },
      10));
  EXPECT_FALSE(everShown);
  EXPECT_EQ(ads().adsCount, 4);
  EXPECT_TRUE(ads().isDeadAdEnabled);
}

TEST_F(AdBreakTest, SkippingForThirtyPointsSpendsThirtyCornsAndRespawns) {
  player().ExpGain(player().maxExp);
  ads().adsCount = 1;
  ads().CheckAdsEnable();
  // The skip is paid from the food in the houses, so these two hold more than the 30 it costs. The
  // total is summed over all houses, whichever of them pays.
  player().houses[0]->curFood = 50;
  player().houses[1]->curFood = 20;
  int food = HouseFood();
  Die();
  ASSERT_TRUE(RunUntil([&] { return AdShown(); }, 10));
  EXPECT_EQ(canvas().Text(wm().windowAd->adPoints), std::to_string(player().totalCornAmount));
  Frames(2);
  EXPECT_EQ(package().interstitialsShown, 1) << "the break opens under an interstitial";
  EXPECT_FALSE(Pressable("WindowAd.BuyPassButton")) << "covered by the sponsor screen";
  WaitSponsorGone();
  ASSERT_TRUE(Press("WindowAd.BuyPassButton"));
  EXPECT_EQ(HouseFood(), food - 30);
  EXPECT_FALSE(AdShown());
  EXPECT_TRUE(Shown(wm().windowGameObj));
  EXPECT_FALSE(player().isDead);
  EXPECT_GT(player().curHealth, 0);
  EXPECT_FALSE(ads().adPause);
}

TEST_F(AdBreakTest, TooFewPointsLeaveTheSkipUnpressable) {
  MakeDue();
  Sleep();
  ASSERT_TRUE(RunUntil([&] { return AdShown(); }, 10));
  WaitSponsorGone();
  player().Money = 12;
  Frames(2);
  wm().windowAd->UpdateState();
  EXPECT_FALSE(Pressable("WindowAd.BuyPassButton"));
  // Exactly 30 is enough. UpdateState is called by hand so that the button reflects the new amount
  // at once.
  player().Money = 30;
  Frames(2);
  wm().windowAd->UpdateState();
  EXPECT_TRUE(Pressable("WindowAd.BuyPassButton"));
}

TEST_F(AdBreakTest, MenuFromTheBreakComesBackToIt) {
  MakeDue();
  Sleep();
  ASSERT_TRUE(RunUntil([&] { return AdShown(); }, 10));
  WaitSponsorGone();
  ASSERT_TRUE(Press("WindowAd.MenuButton"));
  EXPECT_TRUE(Shown(wm().windowMenuObj));
  EXPECT_FALSE(AdShown());
  ASSERT_TRUE(Press("WindowMenu.BackClose"));
  // Closing the menu has to lead back to the break window, not to play, or the menu would be a way
  // round the break.
  EXPECT_TRUE(AdShown());
  EXPECT_TRUE(ads().adPause);
}

TEST_F(AdBreakTest, ABreakDueAtQuitIsServedAtTheNextStartAndKeepsItsClock) {
  MakeDue();
  Sleep();
  ASSERT_TRUE(RunUntil([&] { return ads().countdownMs.has_value(); }, 12));
  int64_t started = ads().startPauseSystemTime;
  ASSERT_GT(started, 0);
  Restart();
  PlayFromMenu();
  // The interstitial is already up while the loading window is open, so it has to go before that
  // window's button is pressed.
  WaitSponsorGone();
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  ASSERT_TRUE(RunUntil([&] { return AdShown(); }, 5));
  EXPECT_TRUE(ads().adPause);
  // An unchanged start means the break goes on counting from where it began, so quitting neither
  // shortens nor restarts it.
  EXPECT_EQ(ads().startPauseSystemTime, started);
}

}  // namespace
}  // namespace acorn::testing
