/*
 * Plays the game through simulated frames and named controls, then checks the services twice over:
 * in the live objects and in the files they leave in the data directory. Tests on the fixture
 * reach a scene, press controls, step time and compare; the two plain tests use a class without a
 * world. Service settings come from services.conf, so a test that needs others writes that file
 * and then calls Boot or Restart. Pointers to scene objects are looked up again after a Restart,
 * while the preferences and profile on disk carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "../ui/WindowsFixture.h"
#include "FailureWatch.h"
#include "core/SaveFileStore.h"
#include "platform/services/AchievementsService.h"
#include "platform/services/Files.h"
#include "platform/services/LocalPublisherPackage.h"
#include "platform/services/SystemBrowser.h"
#include "player/PlayerScript.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"
#include "services/AnalyticsScript.h"
#include "services/Btn3.h"
#include "services/DG_FPS.h"
#include "services/GPScript.h"
#include "services/PublisherPanel.h"
#include "services/ServiceHub.h"
#include "ui/SponsorScreen.h"
#include "ui/WindowAchievements.h"
#include "world/GoldCorn.h"

namespace acorn::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, not an error, so a later find() fails and
// prints the empty text. The second argument is the end-of-stream iterator.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The accessors look their object up on every call instead of keeping a pointer, so a test can go
// on using them after Restart.
class ServicesTest : public WindowsFixture {
 protected:
  ServiceHub& hub() { return *ServiceHub::Of(*world); }
  AnalyticsScript& stats() { return *player().analyticsScript; }
  platform::LocalPublisherPackage& package() { return *hub().package; }
  // The downcast is unchecked: it holds only while the world runs on a SimulatedDeviceClock, which
  // is also what lets a test move time by hand.
  platform::SimulatedDeviceClock& clock() {
    return static_cast<platform::SimulatedDeviceClock&>(world->deviceClock());
  }
  // The name is appended without a separator, so dataDir has to end in one.
  bool FileHere(const char* name) { return fs::exists(dataDir + name); }
  // A failed ASSERT here returns from Play only; the calling test carries on, so its later
  // failures may just be consequences of this one.
  void Play() {
    PlayFromMenu();
    ASSERT_TRUE(Press("WindowLoading.BackClose"));
    Frames(2);
  }
};

// ---------------------------------------------------------------- statistics

TEST_F(ServicesTest, FirstRunKeepsTenMinutesThenTheDaysEndSendsAndRestarts) {
  ASSERT_FALSE(FileHere("analyticsData.dat"));
  Play();
  const int64_t start = stats().startTimerValue;
  // Milliseconds times 10,000 give ticks of 100 ns, and the epoch offset moves them from the Unix
  // origin to that of the tick count. The 10,000,000 ticks allowed below are therefore one second.
  const int64_t runStart = platform::SimulatedDeviceClock::kWallAtStartMs * 10000 +
                           platform::DeviceClock::kUnixEpochTicks;
  EXPECT_GE(start, runStart) << "the period starts at the first run";
  EXPECT_LT(start, runStart + 10'000'000);
  // 36,000 frames at 60 a second are ten minutes; the 300 extra ones add five seconds, enough to
  // be past the tenth minute mark and far from the eleventh.
  for (int i = 0; i < 10 * 60 * 60 + 5 * 60; ++i)
    Frames(1);
  world->SetApplicationPaused(true);
  world->SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(stats().minsGame, 10.0f);
  EXPECT_EQ(stats().fpsCount, 10) << "one sample a minute while the HUD shows";
  EXPECT_FLOAT_EQ(stats().fpsSummary, 600.0f) << "60 fps a minute";
  ASSERT_TRUE(FileHere("analyticsData.dat"));
  EXPECT_FALSE(FileHere("analytics.jsonl")) << "nothing sent inside the period";
  EXPECT_EQ(world->prefs().GetInt("Analytics_startTimerValue"), 1);
  // A second store reads the file from disk, so the checks below cover what was written and not
  // merely what the live object still holds.
  SaveFileStore files(dataDir, nullptr);
  auto kept = files.LoadAnalytics();
  ASSERT_TRUE(kept.record);
  EXPECT_FLOAT_EQ(kept.record->minsGame, 10.0f);
  EXPECT_EQ(kept.record->startTimerValue, start);

  // a death and a quest counted; then 24 h and 1 s after the start the pause sends
  stats().deaths = 2;
  stats().foodCollected = 5;
  stats().questsCompleted = 3;
  int64_t now = world->deviceClock().WallClockTicks();
  // The tick difference divided by 10,000 is the time already played in milliseconds. Had exactly
  // 605,000 ms passed, the clock would move on by 85,796,000 and stand at 86,401,000 after the
  // start.
  clock().Advance(86'401'000 - (now - start) / 10000);
  world->SetApplicationPaused(true);
  world->SetApplicationPaused(false);
  EXPECT_TRUE(Logged("Analytics data sended"));
  EXPECT_FALSE(FileHere("analyticsData.dat"));
  EXPECT_EQ(stats().minsGame, 0.0f);
  EXPECT_EQ(stats().deaths, 0);
  EXPECT_EQ(stats().fpsCount, 0);
  // Exact equality works because no frame runs between the send and this read, so the simulated
  // clock stands still.
  EXPECT_EQ(stats().startTimerValue, world->deviceClock().WallClockTicks());
  const std::string line = ReadText(dataDir + "analytics.jsonl");
  EXPECT_NE(line.find("\"name\": \"Game data\""), std::string::npos) << line;
  // The figures follow from the ten minutes played: 600 / 10 samples is 60 fps, 2 deaths / 10 is
  // 0.2, 5 / 10 is 0.5 and 3 / 10 is 0.3. The spaces before some closing quotes belong to the
  // event's keys and must match.
  const char* keys[] = {
      "\"Game time (mins) \": 10",         "\"FPS Average \": 60",
      "\"Deaths/Game time (min.) \": 0.2", "\"Collected food/Game time (min.)\": 0.5",
      "\"Ad views/Game time (min.)\": 0",  "\"Quest completed/Game time (min.)\": 0.3"};
  // Each search starts where the previous key was found, which is what checks the order. A missing
  // key leaves the position alone, so the remaining keys are still tested.
  size_t at = 0;
  for (const char* key : keys) {
    size_t found = line.find(key, at);
    EXPECT_NE(found, std::string::npos) << key << " in order in " << line;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << "one JSON line per event";
}

TEST_F(ServicesTest, AStoredPeriodComesBackAtTheNextStartAndAnEmptyOneReportsZeroRates) {
  Play();
  // Zero minutes make every rate a division by zero; the report has to say 0 for them even with
  // four deaths counted.
  stats().minsGame = 0;
  stats().deaths = 4;
  // The period has only just begun, so this call stores the record instead of sending it, and the
  // restart can load it.
  stats().SendAnalytics();
  Restart();
  Frames(2);
  EXPECT_EQ(player().analyticsScript->deaths, 4) << "kept across runs";
  // 90,000,000 ms are 25 hours, past the 24-hour period, so the same call now sends.
  clock().Advance(90'000'000);
  player().analyticsScript->SendAnalytics();
  const std::string line = ReadText(dataDir + "analytics.jsonl");
  EXPECT_NE(line.find("\"Deaths/Game time (min.) \": 0"), std::string::npos) << line;
}

// With the cap, a minute at 144 fps adds 60 to the sum, so fast displays cannot lift the average
// above 60. Rates up to the cap pass unchanged.
TEST(FrameRateTest, SamplesNeverExceedSixty) {
  EXPECT_FLOAT_EQ(DG_FPS::Sample(144.0f), 60.0f);
  EXPECT_FLOAT_EQ(DG_FPS::Sample(60.0f), 60.0f);
  EXPECT_FLOAT_EQ(DG_FPS::Sample(42.5f), 42.5f);
}

TEST_F(ServicesTest, PlayCountsDeathsFoodAndQuests) {
  Play();
  // The damage is far beyond the squirrel's health, so a single hit kills; the second hit below
  // lands on a squirrel already dead and must not count.
  player().playerScript->Damage(100000, false);
  EXPECT_EQ(stats().deaths, 1);
  player().playerScript->Damage(100000, false);
  EXPECT_EQ(stats().deaths, 1) << "a dead squirrel dies once";
  Frames(600);
  int before = stats().questsCompleted;
  // Calls the spawner's reward link directly, which tests the counting without playing a quest
  // through. The count is compared with its earlier value because play may already have changed
  // it.
  Managers::questManager->questSpawner->links.questRewarded();
  EXPECT_EQ(stats().questsCompleted, before + 1);
}

// The frame-rate label shows from the first start; the settings' switch hides it and shows it
// again, and the choice is the player's from then on: it outlives restarts and whatever the
// services' file says.
TEST_F(ServicesTest, TheFrameRateLabelShowsUntilTheSettingsSwitchHidesIt) {
  // 90 frames are a second and a half, long enough for the label to have its first counted rate.
  Frames(90);
  DG_FPS* fps = world->FindObjectOfType<DG_FPS>(true);
  EXPECT_TRUE(canvas().ActiveSelf(fps->fps_text));
  EXPECT_EQ(canvas().Text(fps->fps_text).substr(0, 2), "60");
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  ASSERT_TRUE(Press("WindowMenu.SettingsButton"));
  WindowSettings& settings = *wm().windowSettings;
  EXPECT_EQ(canvas().GetColor(settings.fpsButton), settings.pressedColor) << "the switch is on";
  ASSERT_TRUE(Press("WindowSettings.ShowFpsButton"));
  EXPECT_FALSE(canvas().ActiveSelf(fps->fps_text));
  EXPECT_EQ(canvas().GetColor(settings.fpsButton), settings.releasedColor);
  EXPECT_NE(ReadText(dataDir + "preferences").find(DG_FPS::kShownKey), std::string::npos)
      << "kept in the preferences at once";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Restart reads it.
  std::ofstream(dataDir + "services.conf") << "show-fps = yes\n";
  Restart();
  Frames(90);
  fps = world->FindObjectOfType<DG_FPS>(true);
  EXPECT_FALSE(canvas().ActiveSelf(fps->fps_text)) << "the player's choice, not the file's";
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  ASSERT_TRUE(Press("WindowMenu.SettingsButton"));
  EXPECT_EQ(canvas().GetColor(wm().windowSettings->fpsButton), wm().windowSettings->releasedColor);
  ASSERT_TRUE(Press("WindowSettings.ShowFpsButton"));
  // Two frames cannot fill a second, so a rate on the label now has to come from counting that
  // went on while it was hidden.
  Frames(2);
  EXPECT_TRUE(canvas().ActiveSelf(fps->fps_text));
  EXPECT_FALSE(canvas().Text(fps->fps_text).empty()) << "a rate at once, not a blank label";
}

// The label shows a rate only once a whole second has been counted: never a figure made of the
// first frames (or of a load's one long frame), and always with one decimal.
TEST_F(ServicesTest, TheFrameRateLabelWaitsForACountedSecond) {
  // Zero stands for no rate yet and gives an empty label. Other values are rounded to one decimal,
  // and a whole number keeps its zero.
  EXPECT_EQ(DG_FPS::Label(0.0f), "");
  EXPECT_EQ(DG_FPS::Label(59.94f), "59.9");
  EXPECT_EQ(DG_FPS::Label(12.0f), "12.0");
  Frames(2);
  DG_FPS* fps = world->FindObjectOfType<DG_FPS>(true);
  ASSERT_NE(fps, nullptr);
  ASSERT_TRUE(canvas().ActiveSelf(fps->fps_text));
  // With the two frames above this makes 42, or 0.7 s, so the label stays empty. The next 30 bring
  // it to 72 frames, 1.2 s, and the first full second is shown.
  Frames(40);
  EXPECT_EQ(canvas().Text(fps->fps_text), "") << "not a second counted yet";
  Frames(30);
  EXPECT_EQ(canvas().Text(fps->fps_text), "60.0");
  // Sets up a half-filled window by hand. If the three-second frame were counted, the window would
  // hold 2 frames in 3.5 s and the label would drop to about 0.6; instead the window is thrown
  // away and the old rate stays.
  fps->windowTime = 0.5f;
  fps->windowFrames = 1;
  world->Step(3.0f);  // one frame of three seconds: a load
  EXPECT_EQ(canvas().Text(fps->fps_text), "60.0") << "the long frame is no rate";
  EXPECT_EQ(fps->windowFrames, 0);
}

// The services' "show-fps" gives only the first start's choice, which is then kept.
TEST_F(ServicesTest, TheServicesShowFpsChoosesOnlyAtTheFirstStart) {
  std::ofstream(dataDir + "services.conf") << "show-fps = 0\n";
  Boot();
  Frames(2);
  EXPECT_FALSE(canvas().ActiveSelf(world->FindObjectOfType<DG_FPS>(true)->fps_text));
  // The file now says the opposite of the first start, so only the choice kept from then can hold
  // the label hidden.
  std::ofstream(dataDir + "services.conf") << "show-fps = 1\n";
  Restart();
  Frames(2);
  EXPECT_FALSE(canvas().ActiveSelf(world->FindObjectOfType<DG_FPS>(true)->fps_text));
}

// ---------------------------------------------------------------- sign-in and golden acorns

TEST_F(ServicesTest, SignInShowsTheUnpickedGoldenAcornsBelowThirty) {
  Play();
  GPScript& gp = *player().gpScript;
  ASSERT_TRUE(gp.authEnd);
  ASSERT_GE(player().goldCorns.size(), 3u);
  // One picked acorn between unpicked ones gives the second case an acorn that has to stay hidden
  // while its neighbours appear; hence the minimum of three.
  player().goldCorns[1]->isPiked = true;
  struct Case {
    int collected;
    bool anyShown;
  };
  // 30 is the limit itself and shows none. Going from there to 12 makes the second sign-in turn
  // hidden acorns on.
  for (Case c : {Case{30, false}, Case{12, true}}) {
    player().curGoldCorns = c.collected;
    gp.Authenticate();
    ASSERT_TRUE(gp.authenticated);
    for (size_t i = 0; i < player().goldCorns.size(); ++i) {
      GoldCorn& corn = *player().goldCorns[i];
      EXPECT_EQ(corn.cornId, static_cast<int>(i));
      bool expected = c.anyShown && !corn.isPiked;
      EXPECT_EQ(corn.gameObject().activeSelf(), expected) << c.collected << " acorn " << i;
    }
  }
}

TEST_F(ServicesTest, AFailingSignInLeavesTheAcornsAndOnlyAsksAgain) {
  std::ofstream(dataDir + "services.conf") << "sign-in-fails = 1\n";
  Boot();
  Play();
  GPScript& gp = *player().gpScript;
  EXPECT_TRUE(gp.authEnd);
  EXPECT_FALSE(gp.authenticated);
  for (const auto& corn : player().goldCorns)
    EXPECT_FALSE(corn->gameObject().activeSelf());
  // While not signed in, the achievements button makes one more attempt instead of opening the
  // window. That attempt fails too, so the window stays closed.
  int tries = hub().achievements->signIns;
  ASSERT_TRUE(Press("WindowGame.MenuButton"));
  ASSERT_TRUE(Press("WindowMenu.AchievementsButton"));
  EXPECT_EQ(hub().achievements->signIns, tries + 1);
  EXPECT_FALSE(world->FindObjectOfType<WindowAchievements>(true)->IsShown());
}

// ---------------------------------------------------------------- achievements and leaderboards

TEST_F(ServicesTest, TheMenuOpensWindowsListingTheStoredProfile) {
  Play();
  // A full bar of experience brings a level-up, the one achievement behind the count of 1/13
  // below.
  player().ExpGain(player().maxExp);
  Frames(2);
  // These totals are set directly in the player, so the boards can show them only if they are
  // reported on the way to the leaderboard window.
  player().totalCornForGame = 77;
  player().totalExp = 1234;
  ASSERT_TRUE(Press("WindowGame.MenuButton"));
  ASSERT_TRUE(Press("WindowMenu.AchievementsButton"));
  auto& achievements = *world->FindObjectOfType<WindowAchievements>(true);
  ASSERT_TRUE(achievements.IsShown());
  EXPECT_EQ(canvas().Text(achievements.countText), "1/13");
  // Rows are indexed by the event's number. The two texts are the Chinese for "unlocked" and "not
  // unlocked".
  EXPECT_EQ(canvas().Text(achievements.rows[ToInt(AchievementsEvent::LEVEL_UP)].state), "已解锁");
  EXPECT_EQ(canvas().Text(achievements.rows[ToInt(AchievementsEvent::FLY_START)].state), "未解锁");
  ASSERT_TRUE(Press("WindowAchievements.BackClose"));
  ASSERT_TRUE(Press("WindowMenu.LeaderbordButton"));
  auto& boards = *world->FindObjectOfType<WindowLeaderboards>(true);
  ASSERT_TRUE(boards.IsShown());
  EXPECT_EQ(canvas().Text(boards.boards[0].score), "77");
  EXPECT_EQ(canvas().Text(boards.boards[1].score), "1234");
  // a lower score later keeps the best; the profile is on disk
  player().totalExp = 50;
  ASSERT_TRUE(Press("WindowLeaderboards.BackClose"));
  ASSERT_TRUE(Press("WindowMenu.LeaderbordButton"));
  EXPECT_EQ(canvas().Text(boards.boards[1].score), "1234");
  const std::string profile = ReadText(dataDir + "achievements-profile");
  EXPECT_NE(profile.find("best leaderboard_total_experience 1234"), std::string::npos) << profile;
  EXPECT_NE(profile.find("achievement LEVEL_UP 1"), std::string::npos) << profile;
}

TEST(AchievementsProfileTest, ReadsBackAndKeepsADamagedProfileAside) {
  // An earlier run's profile would spoil the counts, so the directory is emptied first. The
  // trailing slash is needed because file names are simply appended.
  const std::string dir = (fs::path(ACORN_BINARY_DIR) / "test-data" / "profile").string() + "/";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The inner scope ends this service before the next one reads the same profile, so what comes
    // back was read from disk.
    platform::LocalAchievementsService s(dir, nullptr);
    s.Unlock("GOLD_CORN");
    s.Unlock("GOLD_CORN");
    // The profile separates its fields by spaces, so an id with a space could not be read back as
    // one field. The size of 1 checked below shows that neither this id nor the repeated unlock
    // added an entry.
    s.Unlock("bad id");
    s.ReportScore(10, "board", nullptr);
    s.ReportScore(5, "board", nullptr);
  }
  platform::LocalAchievementsService again(dir, nullptr);
  EXPECT_TRUE(again.Unlocked("GOLD_CORN"));
  EXPECT_EQ(again.unlocked.size(), 1u);
  EXPECT_EQ(again.best.at("board"), 10);
  // An unreadable profile is set aside under a numbered name, not overwritten; the service starts
  // empty and logs a single line.
  std::ofstream(dir + "achievements-profile") << "garbage\n";
  std::vector<std::string> log;
  platform::LocalAchievementsService damaged(dir, [&](const std::string& l) { log.push_back(l); });
  EXPECT_TRUE(damaged.unlocked.empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(fs::exists(dir + "achievements-profile.damaged-1"));
}

// ---------------------------------------------------------------- publisher package

TEST_F(ServicesTest, ThePublisherPanelShowsTheButtonsOfEachStore) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  auto& apk = *world->FindObjectOfType<APKManager>(true);
  auto& tester = *hub().GetComponent<AutoTester>();
  struct Case {
    const char* platform;
    bool rongYao;
    bool privacy, service, more, clean;
  } cases[] = {{"Huawei", true, true, false, false, false},
               {"Huawei", false, true, false, false, true},
               {"Oppo", false, true, true, true, false},
               {"Vivo", false, true, true, false, false},
               {"Xiaomi", false, true, false, false, false}};
  // The rows run on the same panel one after another, so each also checks that the buttons of the
  // store before it are taken away: More shows for Oppo and must be gone for Vivo. The two Huawei
  // rows differ only in the flag, which hides Clean.
  for (const Case& c : cases) {
    tester.SetData(c.platform, c.rongYao);
    EXPECT_EQ(package().platform, c.platform);
    EXPECT_EQ(canvas().ActiveSelf(apk.privacy), c.privacy) << c.platform;
    EXPECT_EQ(canvas().ActiveSelf(apk.service), c.service) << c.platform;
    EXPECT_EQ(canvas().ActiveSelf(apk.more), c.more) << c.platform;
    EXPECT_EQ(canvas().ActiveSelf(apk.clean), c.clean) << c.platform;
  }
  // an unknown store leaves them as they are and says so
  tester.SetData("Google", false);
  // The message says that the platform is not supported by the automatic setup. Xiaomi was the
  // last row applied, so privacy alone is still showing.
  EXPECT_TRUE(Logged("不支持自动设置的平台 :Google"));
  EXPECT_FALSE(canvas().ActiveSelf(apk.service));
  EXPECT_TRUE(canvas().ActiveSelf(apk.privacy));
}

// A package whose every page call fails: the game logs it and goes on.
class FailingPackage : public platform::LocalPublisherPackage {
 public:
  FailingPackage() : LocalPublisherPackage("", nullptr) {}
  void SetPlatform(const std::string&) override { throw std::runtime_error("no store"); }
  void Initialise() override { throw std::runtime_error("no init"); }
};

TEST_F(ServicesTest, AFailingPackageCallIsLoggedAndTheNextStepStillRuns) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  auto& tester = *hub().GetComponent<AutoTester>();
  // Only the tester's own pointer is replaced; the hub goes on holding its package.
  tester.package = std::make_shared<FailingPackage>();
  ExpectLoggedFailure(" AdEventUtils ");
  // Each package call is guarded on its own: SetPlatform throws, Initialise is still tried and
  // throws as well, and then the button mask is set. Each log line joins the exception's text with
  // the name of the failed step.
  tester.SetData("Vivo", false);
  EXPECT_TRUE(Logged("no store AdEventUtils SetPlatform"));
  EXPECT_TRUE(Logged("no init AdEventUtils Initialise"));
  auto& apk = *world->FindObjectOfType<APKManager>(true);
  EXPECT_FALSE(canvas().ActiveSelf(apk.more)) << "the mask was still applied";
}

TEST_F(ServicesTest, PagesOpenOnlyHttpsAddressesThroughAnArgumentVector) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  std::vector<std::vector<std::string>> started;
  // The launcher captures this by reference, so assigning another outcome further down changes how
  // later launches end.
  platform::SystemBrowser::Outcome answer = platform::SystemBrowser::Outcome::Opened;
  package().launcher = [&](const std::vector<std::string>& argv, std::string* why) {
    started.push_back(argv);
    if (answer == platform::SystemBrowser::Outcome::NoBrowser) *why = "xdg-open: not found";
    return answer;
  };
  hub().GetComponent<AutoTester>()->SetData("Oppo", false);
  ASSERT_TRUE(Press("Button3.yinsi"));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", hub().settings.privacyUrl}));
  // The refused addresses differ in kind: another scheme, a space inside, a leading dash that a
  // program would take for an option, or nothing after the scheme.
  for (const char* bad : {"http://example.org", "file:///etc/passwd", "https://a b", "https://x;rm",
                          "--help", "https://", "javascript:alert(1)"}) {
    package().pages.service = bad;
    if (std::string(bad) == "https://x;rm") {
      // a shell would run the second command; an argument vector passes it on whole
      ASSERT_TRUE(Press("Button3.kefu"));
      EXPECT_EQ(started.back().back(), bad);
      continue;
    }
    // The button itself still works, so the press succeeds; an unchanged count shows that the
    // address was turned down before the launcher was called.
    size_t before = started.size();
    ASSERT_TRUE(Press("Button3.kefu"));
    EXPECT_EQ(started.size(), before) << bad;
  }
  // no browser launcher: logged and a short toast
  answer = platform::SystemBrowser::Outcome::NoBrowser;
  ASSERT_TRUE(Press("Button3.More"));
  // The tail of the message is the reason that the launcher wrote into why.
  EXPECT_TRUE(Logged("OpenMoreGames: no browser launcher, xdg-open: not found"));
  Frames(1);
  auto& screen = *world->FindObjectOfType<SponsorScreen>(true);
  EXPECT_TRUE(canvas().ActiveSelf(screen.toastPanel));
  EXPECT_EQ(canvas().Text(screen.toastText), "找不到网页浏览器");
  // 150 frames are two and a half seconds, by which time the toast has to be gone.
  Frames(150);
  EXPECT_FALSE(canvas().ActiveSelf(screen.toastPanel)) << "the toast is short";
}

// The menu's publisher panel is the three links: each control asks its own page, once.
TEST_F(ServicesTest, EachLinkOfTheMenuPanelAsksItsPageOnce) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  std::vector<std::vector<std::string>> started;
  package().launcher = [&](const std::vector<std::string>& argv, std::string*) {
    started.push_back(argv);
    return platform::SystemBrowser::Outcome::Opened;
  };
  const platform::ServiceSettings& urls = hub().settings;
  struct Case {
    const char* control;
    const char* call;
    std::string url;
  } cases[] = {{"Button3.kefu", "OpenCustomerService", urls.serviceUrl},
               {"Button3.yinsi", "OpenPrivacyPolicy", urls.privacyUrl},
               {"Button3.More", "OpenMoreGames", urls.moreGamesUrl}};
  for (const Case& c : cases) {
    started.clear();
    ASSERT_TRUE(Press(c.control)) << c.control;
    // A control bound to two handlers would start the browser twice. The list is cleared for each
    // case so that the count belongs to this press alone.
    ASSERT_EQ(started.size(), 1u) << c.control << " has one click handler";
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url})) << c.control;
    EXPECT_EQ(package().calls.back(), std::string(c.call) + " " + c.url);
  }
  for (const char* gone : {"APKManager.Privacy", "APKManager.Service", "APKManager.More"})
    EXPECT_EQ(world->controls().Find(gone), nullptr) << gone << ": one control per button";
}

// The settings' privacy button shows the consent panel over the settings; closing it leaves
// consent as it was, accepting remembers it in the preferences file.
TEST_F(ServicesTest, ThePrivacyButtonShowsTheConsentPanelWhichClosesOrAccepts) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  auto& consent = *world->FindObjectOfType<Btn3>(true);
  EXPECT_FALSE(consent.AgreeShown()) << "a desktop build does not ask before play";
  ASSERT_TRUE(Press("WindowMenu.SettingsButton"));
  // Two controls have similar names: this one, in the settings, opens the consent panel, while
  // Button3.yinsi on the menu opens the privacy page in the browser.
  ASSERT_TRUE(Press("Btn3.yinsi"));
  EXPECT_TRUE(consent.AgreeShown());
  EXPECT_FALSE(Pressable("WindowSettings.BackClose")) << "the panel is modal";
  // The panel's text has to mention the data folder, which is what the Chinese words mean.
  EXPECT_NE(canvas().Text(canvas().Find("Panel/Body", consent.agree)).find("数据文件夹"),
            std::string::npos);
  ASSERT_TRUE(Press("Btn3.Close"));
  EXPECT_FALSE(consent.AgreeShown());
  EXPECT_FALSE(consent.Agreed());
  EXPECT_TRUE(Pressable("WindowSettings.BackClose"));
  ASSERT_TRUE(Press("Btn3.yinsi"));
  ASSERT_TRUE(Press("Btn3.Agree"));
  EXPECT_FALSE(consent.AgreeShown());
  EXPECT_TRUE(consent.Agreed());
  // No pause or restart comes between accepting and this read, so the key must have been written
  // by the press itself.
  EXPECT_NE(ReadText(dataDir + "preferences").find(Btn3::kAgreedKey), std::string::npos)
      << "kept at once";
}

// A store that wants consent first: the panel covers the menu until accepted, then never again.
TEST_F(ServicesTest, AskingBeforePlayCoversTheMenuUntilAccepted) {
  std::ofstream(dataDir + "services.conf") << "ask-consent = 1\n";
  Restart();
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  auto* consent = world->FindObjectOfType<Btn3>(true);
  EXPECT_TRUE(consent->AgreeShown());
  EXPECT_FALSE(Pressable("WindowMenu.BackClose"));
  // Closing uncovers the menu for this run only and stores no consent, which the next start shows
  // by asking again.
  ASSERT_TRUE(Press("Btn3.Close"));
  Restart();
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  consent = world->FindObjectOfType<Btn3>(true);
  EXPECT_TRUE(consent->AgreeShown()) << "closed without accepting: asked again";
  ASSERT_TRUE(Press("Btn3.Agree"));
  EXPECT_TRUE(Pressable("WindowMenu.BackClose"));
  Restart();
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  EXPECT_FALSE(world->FindObjectOfType<Btn3>(true)->AgreeShown());
}

TEST_F(ServicesTest, CleanPackageDataDeletesOnlyThePackagesOwnFile) {
  Play();
  package().TreasureBox();
  ASSERT_TRUE(FileHere("publisher-package.log"));
  // Pausing makes the game write its own files first, so the directory holds data that the
  // cleaning has to spare.
  world->SetApplicationPaused(true);
  world->SetApplicationPaused(false);
  std::vector<std::string> before = platform::ListFiles(dataDir);
  // Huawei without the flag is the setting that shows the Clean button.
  hub().GetComponent<AutoTester>()->SetData("Huawei", false);
  ASSERT_TRUE(Press("WindowGame.MenuButton"));
  ASSERT_TRUE(Press("APKManager.Clean"));
  std::vector<std::string> after = platform::ListFiles(dataDir);
  // The log is taken out of the earlier list, so the comparison fails if any other file disappears
  // and also if a new one turns up.
  std::erase(before, std::string("publisher-package.log"));
  EXPECT_EQ(after, before);
}

TEST_F(ServicesTest, SceneStartsAndTheTreasureBoxAreRecorded) {
  Play();
  EXPECT_FALSE(package().loadingPanelVisible);
  EXPECT_FALSE(package().logCanvasEnabled);
  // No test code has chosen a store here, so this is the platform that the game's own start sets.
  EXPECT_EQ(package().platform, "Oppo");
  EXPECT_EQ(package().treasureBoxCalls, 0);
  package().TreasureBox();
  EXPECT_EQ(package().treasureBoxCalls, 1);
}

}  // namespace
}  // namespace acorn::testing
