#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"

namespace acorn::testing {

TEST(WindowScript, TheMenusPlayControlLeadsThroughTheLoadingScreenIntoPlay) {
  std::string dir = FreshDataDir("script-windows-play");
  std::string script = WriteScript(dir,
                                   "wait-for WindowMenu.BackClose 10\n"
                                   "press WindowMenu.BackClose\n"
                                   "wait-for WindowLoading.BackClose 10\n"
                                   "dump " +
                                       dir +
                                       "/paused.json\n"
                                       "press WindowLoading.BackClose\n"
                                       "wait-for WindowGame.JumpButton 2\n");
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script,
                             "--state-json", dir + "/end.json", "--list-controls"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string paused = ReadText(dir + "/paused.json");
  EXPECT_NE(paused.find("\"scene\": \"Main\""), std::string::npos) << paused;
  EXPECT_NE(paused.find("\"timeScale\": 0"), std::string::npos) << paused;
  std::string end = ReadText(dir + "/end.json");
  EXPECT_NE(end.find("\"scene\": \"Main\""), std::string::npos) << end;
  EXPECT_NE(end.find("\"timeScale\": 1"), std::string::npos) << end;
  for (const char* control :
       {"WindowGame.JumpButton\n", "WindowGame.MenuButton\n", "WindowGame.AttackPressed\n"}) {
    EXPECT_NE(r.output.find(control), std::string::npos) << control << " in " << r.output;
  }
  // Nothing to eat at the start point: the squirrel's buttons leave the eat button unusable.
  EXPECT_EQ(r.output.find("WindowGame.EatButton\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("WindowLoading.BackClose\n"), std::string::npos)
      << "the resume control is gone once pressed";
}

TEST(WindowScript, TheMenuOverPlayStopsTimeUntilContinue) {
  std::string dir = FreshDataDir("script-windows-menu");
  std::string script = WriteScript(dir, IntoForestScript() +
                                            "wait-for WindowGame.MenuButton 2\n"
                                            "press WindowGame.MenuButton\n"
                                            "wait-for WindowMenu.SettingsButton 2\n"
                                            "press WindowMenu.SettingsButton\n"
                                            "wait-for WindowSettings.BackClose 2\n"
                                            "press WindowSettings.BackClose\n"
                                            "wait-for WindowMenu.BackClose 2\n"
                                            "dump " +
                                            dir +
                                            "/menu.json\n"
                                            "press WindowMenu.BackClose\n"
                                            "frames 2\n");
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script,
                             "--state-json", dir + "/end.json"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(ReadText(dir + "/menu.json").find("\"timeScale\": 0"), std::string::npos);
  std::string end = ReadText(dir + "/end.json");
  EXPECT_NE(end.find("\"scene\": \"Main\""), std::string::npos) << end;
  EXPECT_NE(end.find("\"timeScale\": 1"), std::string::npos) << end;
}

}  // namespace acorn::testing
