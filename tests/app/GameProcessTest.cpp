/*
 * Starts the game executable with different command lines and checks what a caller can observe:
 * the exit code, the printed output and the log left in the data folder. Code 0 means the run
 * finished, 2 that the command line was refused, and 1 that the final state could not be written.
 */
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace acorn::testing {

TEST(GameProcess, HeadlessRunGoesFromPreloadToMenuAndQuits) {
  std::string dir = FreshDataDir("headless-ten-seconds");
  ProcessResult r = RunGame({"--headless", "--seconds", "10", "--data-dir", dir});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::string log = ReadText(dir + "/acorn-hollow.log");
  auto preload = log.find("Scene loaded: Preload");
  auto menu = log.find("Scene loaded: Menu");
  ASSERT_NE(preload, std::string::npos) << log;
  ASSERT_NE(menu, std::string::npos) << log;
  // Both offsets are first occurrences, so this compares when each scene first loaded.
  EXPECT_LT(preload, menu);
}

TEST(GameProcess, BadOptionsExitWithCodeTwoAndAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // The last case passes the game's own executable as the data folder, a path sure to exist as a
  // file.
  for (const Case& c :
       {Case{{"--frobnicate"}, "unknown option: --frobnicate"},
        Case{{"--headless"}, "--headless needs --script or --seconds"},
        Case{{"--headless", "--seconds", "x"}, "not a positive number of seconds: x"},
        Case{{"--headless", "--seconds", "1", "--data-dir", ACORN_GAME_EXE},
             "is a file, not a folder"}}) {
    ProcessResult r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
  }
  ProcessResult help = RunGame({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
}

// A run whose state can't be written did not do what it was asked.
TEST(GameProcess, AStateThatCannotBeWrittenExitsWithCodeOne) {
  std::string dir = FreshDataDir("state-unwritable");
  // The data folder itself is usable; only the parent folder of end.json is absent, so the failure
  // comes from writing the state.
  ProcessResult r = RunGame({"--headless", "--seconds", "1", "--data-dir", dir, "--state-json",
                             dir + "/missing-folder/end.json"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("--state-json: the state was not written"), std::string::npos)
      << r.output;
}

}  // namespace acorn::testing
