/*
 * Runs the game as a separate windowless process on small play scripts and judges it from outside,
 * by its exit code, its output and the JSON it writes. Each test makes its own data folder,
 * because a save left in one carries over into the next run there. Scripts that need the menu
 * first wait three seconds, since one second in the game is still in its Preload scene.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"

namespace acorn::testing {

TEST(ScriptRun, SameSeedAndScriptGiveTheSameStateByteForByte) {
  std::string outputs[2];
  for (int run = 0; run < 2; ++run) {
    // Each run gets its own folder, or the second would start from the first one's save and end
    // with more experience. The scripts therefore differ in the dump path, and the end states can
    // match only if nothing in them depends on the folder.
    std::string dir = FreshDataDir("script-determinism-" + std::to_string(run));
    std::string script = WriteScript(dir,
                                     "# to the menu and a little progress\n"
                                     "wait 3\n"
                                     "exp 120\n"
                                     "frames 10\n"
                                     "dump " +
                                         dir +
                                         "/mid.json\n"
                                         "pause\n"
                                         "resume\n");
    std::string state = dir + "/end.json";
    ProcessResult r = RunGame({"--headless", "--seed", "5", "--data-dir", dir + "/data", "--script",
                               script, "--state-json", state});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    outputs[run] = ReadText(state);
    EXPECT_NE(ReadText(dir + "/mid.json").find("\"level\": 2"), std::string::npos);
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_NE(outputs[0].find("\"scene\": \"Menu\""), std::string::npos) << outputs[0];
  // The 120 points pay the 100 that the first level costs and leave 20, which is why mid.json
  // shows level 2.
  EXPECT_NE(outputs[0].find("\"curExp\": 20"), std::string::npos) << outputs[0];
}

TEST(ScriptRun, MistakesStopTheRunWithCodeTwoNamingTheLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case& c : {
           Case{"wait 1\njmup\n", "line 2: unknown command: jmup"},
           Case{"wait soon\n", "line 1: wait: not a number: soon"},
           Case{"\n# comment\nframes\n", "line 3: frames takes 1 argument(s), got 0"},
           Case{"wait 3\npress WindowMenu.Nothing\n",
                "line 2: no control named WindowMenu.Nothing"},
           Case{"wait 3\ngoto Nowhere\n", "line 2: goto: there is no player in scene Menu"},
           Case{"wait-for WindowMenu.Nothing 0.5\n",
                "line 1: control WindowMenu.Nothing did not become pressable in time"},
           Case{"screenshot /tmp/x.png\n", "line 1: screenshot needs a window"},
           Case{"wait 1\nexp 1e10\n",
                "line 2: exp: 1e10 is out of range: a whole number from 0 to 1000000"},
           Case{"wait 1e300\n", "line 1: wait: 1e300 is out of range: a number from 0 to 86400"},
       }) {
    std::string dir = FreshDataDir("script-mistake");
    std::string script = WriteScript(dir, c.script);
    ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script});
    // EXPECT and not ASSERT, so the remaining cases still run after one fails.
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
  ProcessResult missing = RunGame({"--headless", "--script", "/nonexistent/play.script"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("/nonexistent/play.script"), std::string::npos);
}

TEST(ScriptRun, ASecondRunOnTheSameDataFolderRestoresTheSavedState) {
  std::string dir = FreshDataDir("script-restore");
  std::string first = WriteScript(dir, "wait 3\nexp 250\npause\nquit\n");
  ProcessResult r1 = RunGame({"--headless", "--data-dir", dir + "/data", "--script", first});
  ASSERT_EQ(r1.exitCode, 0) << r1.output;
  // This script gives no experience, so the level seen at its end can come only from the files the
  // first process left.
  std::string second = dir + "/second.script";
  std::ofstream(second) << "wait 3\n";
  ProcessResult r2 = RunGame({"--headless", "--data-dir", dir + "/data", "--script", second,
                              "--state-json", dir + "/end.json"});
  ASSERT_EQ(r2.exitCode, 0) << r2.output;
  std::string state = ReadText(dir + "/end.json");
  EXPECT_NE(state.find("\"level\": 3"), std::string::npos) << state;
  // Of the 250 points, 100 pay for the first level and 115 for the second, leaving 35 at level 3.
  EXPECT_NE(state.find("\"curExp\": 35"), std::string::npos) << state;
  // The quotes are part of the search: without the closing one, data.dat would also be found
  // inside data.dat.bak.
  for (const char* file :
       {"\"ManagersData.dat\"", "\"check.dat\"", "\"data.dat\"", "\"data.dat.bak\""}) {
    EXPECT_NE(state.find(file), std::string::npos) << file << " in " << state;
  }
}

TEST(ScriptRun, SecondsCapEndsALongScriptThroughTheQuitPath) {
  std::string dir = FreshDataDir("script-cap");
  std::string script = WriteScript(dir, "wait 100\n");
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script,
                             "--seconds", "1", "--state-json", dir + "/end.json"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The cap falls one second into a 100-second wait, before the menu is up, yet the state file is
  // still written.
  EXPECT_NE(ReadText(dir + "/end.json").find("\"scene\": \"Preload\""), std::string::npos);
}

}  // namespace acorn::testing
