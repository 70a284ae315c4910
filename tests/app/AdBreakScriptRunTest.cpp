#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"

namespace acorn::testing {

namespace {

// Ten minutes of play in the forest, fed on a berry and a mushroom every minute.
std::string TenMinutesOfPlay() {
  std::string s = IntoForestScript() + "wait 3\n";
  for (int minute = 0; minute < 10; ++minute) {
    s += "goto-item BERRY\nwait 0.5\npress WindowGame.EatButton\nwait 2\n"
         "goto-item MUSHROOM\nwait 0.5\npress WindowGame.EatButton\nwait 54.5\n";
  }
  return s;
}

const char* kSleepInAHouse =
    "goto-house 2\nwait 1\npress WindowGame.SpecialButton\nwait 2\n"
    "axis Vertical -1\nwait 0.7\naxis Vertical 0\nwait 0.8\n"
    "press WindowGame.SpecialButton\n";

}  // namespace

// The forest's own values: a break comes due after ten minutes of play, the next sleep in a
// house serves it under its sponsor screen, and 30 corns skip it.
TEST(AdBreakScriptRun, PlayUntilABreakIsDueSleepSeeTheWindowAndSkipIt) {
  std::string dir = FreshDataDir("script-ad-break");
  std::string script = dir + "/play.script";
  std::ofstream(script) << TenMinutesOfPlay() << "wait 35\n"
                        << "dump " << dir << "/due.json\n"
                        << kSleepInAHouse << "wait-for WindowAd.MenuButton 10\n"
                        << "dump " << dir << "/window.json\n"
                        << "wait-for WindowAd.BuyPassButton 10\n"
                        << "press WindowAd.BuyPassButton\nwait 3\n"
                        << "dump " << dir << "/skipped.json\n"
                        << "set-clock-ms 90000000\npause\nresume\nquit\n";
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string due = ReadText(dir + "/due.json");
  EXPECT_NE(due.find("\"adPause\": true"), std::string::npos) << due;
  EXPECT_NE(due.find("\"windowShown\": false"), std::string::npos) << "not served before a sleep";
  std::string window = ReadText(dir + "/window.json");
  EXPECT_NE(window.find("\"windowShown\": true"), std::string::npos) << window;
  EXPECT_NE(window.find("\"sleeping\": true"), std::string::npos) << window;
  std::string skipped = ReadText(dir + "/skipped.json");
  EXPECT_NE(skipped.find("\"adPause\": false"), std::string::npos) << skipped;
  EXPECT_NE(skipped.find("\"windowShown\": false"), std::string::npos) << skipped;
  EXPECT_NE(skipped.find("\"countdownMs\": null"), std::string::npos) << skipped;
  // a day later by the wall clock, the pause sends the statistics
  EXPECT_NE(r.output.find("Analytics data sended"), std::string::npos);
  std::string events = ReadText(dir + "/data/analytics.jsonl");
  EXPECT_NE(events.find("\"Game time (mins) \": 1"), std::string::npos) << events;
}

// The countdown runs on the device's boot clock: a minute later by that clock the break is over
// without a press.
TEST(AdBreakScriptRun, TheBootClockMovedPastTheCountdownEndsTheBreak) {
  std::string dir = FreshDataDir("script-ad-clock");
  std::string script = dir + "/play.script";
  std::ofstream(script) << TenMinutesOfPlay() << "wait 35\n"
                        << kSleepInAHouse << "wait-for WindowAd.MenuButton 10\n"
                        << "set-clock-ms 60000\nwait 2.5\n"
                        << "dump " << dir << "/after.json\nquit\n";
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string after = ReadText(dir + "/after.json");
  EXPECT_NE(after.find("\"adPause\": false"), std::string::npos) << after;
  EXPECT_NE(after.find("\"windowShown\": false"), std::string::npos) << after;
}

// The skin store's money advert by script: the sponsor screen pays when its countdown ends and
// nothing when it is closed early.
TEST(AdBreakScriptRun, TheStoresRewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  std::string dir = FreshDataDir("script-rewarded");
  std::string script = dir + "/play.script";
  std::ofstream(script) << "wait-for WindowMenu.SkinsButton 10\npress WindowMenu.SkinsButton\n"
                        << "wait 0.5\npress WindowStore.AddMoney\nwait 1\n"
                        << "dump " << dir << "/showing.json\n"
                        << "wait 5\ndump " << dir << "/watched.json\n"
                        << "press WindowStore.AddMoney\nwait 1\npress SponsorScreen.BackClose\n"
                        << "wait 6\ndump " << dir << "/closed.json\nquit\n";
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string showing = ReadText(dir + "/showing.json");
  EXPECT_NE(showing.find("\"kind\": \"rewarded\""), std::string::npos) << showing;
  EXPECT_NE(showing.find("\"money\": 1000"), std::string::npos) << showing;
  std::string watched = ReadText(dir + "/watched.json");
  EXPECT_NE(watched.find("\"sponsor\": null"), std::string::npos) << watched;
  EXPECT_NE(watched.find("\"money\": 1500"), std::string::npos) << watched;
  std::string closed = ReadText(dir + "/closed.json");
  EXPECT_NE(closed.find("\"rewardedShown\": 2"), std::string::npos) << closed;
  EXPECT_NE(closed.find("\"rewardedCompleted\": 1"), std::string::npos) << closed;
  EXPECT_NE(closed.find("\"money\": 1500"), std::string::npos) << "closed early: nothing";
}

}  // namespace acorn::testing
