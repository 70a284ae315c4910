/*
 * Takes the game from summer to winter and back inside the test process, then checks with separate
 * game processes that season progress survives a restart. The helpers work on one running world:
 * script commands set the season's minutes and bring the player to a house, and the player's own
 * methods enter it and start the sleep. Order matters, because the season must be complete before
 * the sleep that turns it. After the sleep, frames have to run until the next season's scene is
 * loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "app/GameScriptHost.h"
#include "player/PlayerScript.h"
#include "ui/WindowsFixture.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn::testing {

namespace {

// The real game through a whole year: play-script commands for the season's progress and the
// way to a house, the player's own actions for entering it and sleeping, and the HUD's sleep
// screen as the sleep pause shows it.
class SeasonCycleRun : public WindowsFixture {
 protected:
  SeasonManager& seasons() { return *Managers::seasonManager; }
  WindowGame& hud() { return *wm().windowGame; }

  void Command(const std::string& verb, std::vector<std::string> args) {
    // The host is built on the current world at each call and keeps nothing between commands, so
    // the helper can be used again after a change of scene.
    GameScriptHost host(*world);
    std::string error;
    platform::ScriptCommand c{0, verb, std::move(args)};
    // ASSERT needs a function returning void, and on failure it leaves this helper only; the test
    // itself goes on.
    ASSERT_TRUE(host.RunGameCommand(c, &error)) << verb << ": " << error;
    Frames(1);
  }
  std::string State() { return GameScriptHost(*world).StateJson(); }

  std::filesystem::file_time_type Written(const char* name) {
    // The name is simply appended, so dataDir must end in a separator. This overload throws when
    // the file does not exist.
    return std::filesystem::last_write_time(dataDir + name);
  }

  // Into the first house, asleep there until the sleep screen ends.
  void SleepInTheFirstHouse() {
    // Guards the houses[0] access below, which checks that the player is in that very house and
    // not a neighbouring one.
    ASSERT_FALSE(player().houses.empty());
    Command("goto-house", {"0"});
    Frames(3);  // the house's zone takes the squirrel as its visitor
    player().playerScript->EnterHouseButton();
    ASSERT_TRUE(player().insideHouse);
    ASSERT_EQ(player().house.get(), player().houses[0].get());
    player().playerScript->SleepButton();
    ASSERT_TRUE(player().sleeping);
    // Calls the HUD's sleep screen directly; the callers then run frames until the new scene is
    // there.
    hud().BlockScreen(ActionPauseType::SLEEP, false);
  }

  // Reduces an image to the name of the sprite it shows, which can be compared with the entries of
  // seasonsImage: 0 for summer, 1 for winter.
  std::string MenuIcon(platform::ui::WidgetId image) {
    return canvas().SpriteName(canvas().Sprite(image));
  }

  // Keeps the list's order and skips empty entries, so comparing two results checks both which
  // houses exist and their order.
  std::vector<int> HouseIds() {
    std::vector<int> ids;
    for (const auto& h : player().houses)
      if (h) ids.push_back(h->houseId);
    return ids;
  }
};

}  // namespace

TEST_F(SeasonCycleRun, ACompleteSummerTurnsToWinterAtASleepInAHouseAndWinterBackToSummer) {
  PlayFromMenu();
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  player().level = 5;
  // Asks for more than a summer holds: 45 is cut to 30, which also makes the season complete for
  // the sleep below.
  Command("set-season-minutes", {"45"});
  EXPECT_EQ(seasons().curSeason_Cooldown_Mins, 30.0f) << "kept within the summer's length";
  EXPECT_NE(State().find("\"minutes\": 30"), std::string::npos) << State();
  std::vector<int> summerHouses = HouseIds();
  ASSERT_FALSE(summerHouses.empty());
  // A marker value, looked for again in the winter forest to show that the house's contents came
  // through the change.
  player().houses[0]->curFood = 7;

  // Taken from the file clock, so it compares directly with write times, and before the sleep, so
  // older saves fail the checks below.
  auto before = std::filesystem::file_time_type::clock::now();
  SleepInTheFirstHouse();
  ASSERT_TRUE(RunUntilScene("Winter"));
  // The player's file first, the managers' file with the new season after it.
  EXPECT_GE(Written("data.dat"), before);
  // Equal times pass too, since both files may be written within one step of the file system's
  // clock.
  EXPECT_GE(Written("ManagersData.dat"), Written("data.dat"));
  EXPECT_GE(Written("check.dat"), before);
  EXPECT_EQ(seasons().curSeason, Season::WINTER);
  EXPECT_EQ(MenuIcon(wm().windowMenu->curSeasonImage), wm().windowMenu->seasonsImage[1]);
  EXPECT_EQ(MenuIcon(wm().windowMenu->nextSeasonImage), wm().windowMenu->seasonsImage[0]);
  EXPECT_EQ(canvas().FillAmount(wm().windowMenu->seasonProgressBar), 0.0f);
  EXPECT_TRUE(Logged("Season scene Winter loading"));
  ASSERT_TRUE(RunUntilScene("Winter"));
  Frames(5);
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  EXPECT_EQ(HouseIds(), summerHouses) << "the winter forest has the same houses";
  EXPECT_EQ(player().houses[0]->curFood, 7) << "and what was stored in them";
  EXPECT_FALSE(player().sleeping);
  EXPECT_NE(State().find("\"curSeason\": \"WINTER\""), std::string::npos);
  EXPECT_NE(world->Find("Snowflakes"), nullptr);

  // A winter at level 5 lasts 8 play minutes; a part of it passes on the clock.
  for (int i = 0; i < 4; ++i)
    Frames(30 * 60);
  EXPECT_GT(seasons().curSeason_Cooldown_Mins, 0.0f);
  EXPECT_FALSE(seasons().CheckSeason());
  // 20 is beyond this winter's 8 minutes, so the next sleep finds the season complete.
  Command("set-season-minutes", {"20"});
  SleepInTheFirstHouse();
  ASSERT_TRUE(RunUntilScene("Main"));
  EXPECT_EQ(seasons().curSeason, Season::SUMMER);
  EXPECT_EQ(seasons().nextSeason, Season::WINTER);
  EXPECT_EQ(seasons().curSeason_Cooldown_Mins, 0.0f);
  EXPECT_EQ(world->Find("Snowflakes"), nullptr);
}

TEST(SeasonScriptRun, SeasonMinutesSetByAScriptAreDumpedSavedAndRestored) {
  std::string dir = FreshDataDir("season-minutes");
  std::string script = dir + "/play.script";
  // 12.5 lies under summer's limit of 30, so it is not cut, and its fraction shows that the dump
  // and the save do not round to whole minutes. The unnamed stream closes at the end of the
  // statement, before the game opens the script.
  std::ofstream(script) << "wait 3\nset-season-minutes 12.5\ndump " << dir << "/mid.json\nquit\n";
  ProcessResult r1 = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script});
  ASSERT_EQ(r1.exitCode, 0) << r1.output;
  std::string mid = ReadText(dir + "/mid.json");
  EXPECT_NE(mid.find("\"minutes\": 12.5"), std::string::npos) << mid;
  EXPECT_NE(mid.find("\"curSeason\": \"SUMMER\""), std::string::npos) << mid;

  std::string second = dir + "/second.script";
  std::ofstream(second) << "wait 3\n";
  ProcessResult r2 = RunGame({"--headless", "--data-dir", dir + "/data", "--script", second,
                              "--state-json", dir + "/end.json"});
  ASSERT_EQ(r2.exitCode, 0) << r2.output;
  std::string end = ReadText(dir + "/end.json");
  EXPECT_NE(end.find("\"minutes\": 12.5"), std::string::npos) << end;

  // Opening the same path again replaces the first script's text.
  std::ofstream(script) << "wait 1\nset-season-minutes soon\n";
  ProcessResult bad = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("set-season-minutes: not a number: soon"), std::string::npos)
      << bad.output;
}

}  // namespace acorn::testing
