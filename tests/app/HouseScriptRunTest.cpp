/*
 * Plays whole headless runs of the game from written script files and judges them by exit code,
 * printed output and JSON state dumps. Both tests put the same opening script before their own
 * goto lines, so those commands come after the wait for the jump button. A run with real targets
 * must end with code 0; a run with a missing one must stop with code 2 and name it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"

namespace acorn::testing {

namespace {

const std::string kIntoPlay = IntoForestScript() + "wait-for WindowGame.JumpButton 2\n";

}  // namespace

// The game itself walks the squirrel to a berry and to a house door from a play script.
TEST(HouseScriptRun, TheSquirrelGoesToABerryAndToAHouseDoor) {
  std::string dir = FreshDataDir("script-houses");
  std::string script = WriteScript(dir, kIntoPlay +
                                            "wait 20\n"
                                            "goto-item BERRY\n"
                                            "frames 10\n"
                                            "dump " +
                                            dir +
                                            "/berry.json\n"
                                            "goto-house 0\n"
                                            "frames 10\n");
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script,
                             "--state-json", dir + "/end.json"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string berry = ReadText(dir + "/berry.json");
  EXPECT_NE(berry.find("\"items\": {\"IDLE\": "), std::string::npos) << berry;
  // The key was found just above, so this rules out a count of exactly zero. The comma keeps the
  // match to 0 alone: a dump with 10 idle items has "10," there and passes.
  EXPECT_EQ(berry.find("\"items\": {\"IDLE\": 0,"), std::string::npos) << "berries have grown";
  std::string end = ReadText(dir + "/end.json");
  EXPECT_NE(end.find("\"scene\": \"Main\""), std::string::npos) << end;
  // Going to a house must leave the squirrel at the door, not inside.
  EXPECT_NE(end.find("\"insideHouse\": false"), std::string::npos) << end;
}

TEST(HouseScriptRun, AHouseOrItemThatIsNotThereStopsTheRun) {
  struct Case {
    const char* line;
    const char* message;
  };
  for (Case c : {Case{"goto-house 9\n", "goto-house: no house 9"},
                 Case{"goto-item ACORN\n", "goto-item: no item kind ACORN"}}) {
    std::string dir = FreshDataDir("script-houses-missing");
    std::string script = WriteScript(dir, kIntoPlay + c.line);
    ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script});
    EXPECT_EQ(r.exitCode, 2) << c.line;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

}  // namespace acorn::testing
