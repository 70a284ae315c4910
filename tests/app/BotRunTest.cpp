// The squirrel that plays by itself: a real run through the HUD's controls, the same with the
// same seed, and a closing line that says what it did.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "GameProcess.h"

namespace acorn::testing {
namespace {

struct BotRun {
  ProcessResult process;
  std::string state;
};

BotRun PlayBot(const std::string& name, const char* minutes, const char* seed) {
  const std::string dir = FreshDataDir(name);
  const std::string state = dir + "/../" + name + ".json";
  BotRun run;
  run.process = RunGame(
      {"--headless", "--data-dir", dir, "--seed", seed, "--bot", minutes, "--state-json", state});
  run.state = ReadText(state);
  return run;
}

TEST(BotRun, PlaysThroughTheControlsTheSameWayForTheSameSeed) {
  BotRun first = PlayBot("bot-a", "4", "9");
  BotRun again = PlayBot("bot-b", "4", "9");
  ASSERT_EQ(first.process.exitCode, 0) << first.process.output;
  ASSERT_EQ(again.process.exitCode, 0) << again.process.output;
  EXPECT_FALSE(first.state.empty());
  EXPECT_EQ(first.state, again.state) << "the same seed played another game";

  static const std::regex kLine(
      "bot: minutes ([0-9.]+) level ([0-9]+) stored ([0-9]+) eaten ([0-9]+) kills ([0-9]+) "
      "deaths ([0-9]+) seasons ([0-9]+) child-stage ([0-9]+)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(first.process.output, m, kLine)) << first.process.output;
  EXPECT_DOUBLE_EQ(std::stod(m[1].str()), 4.0);
  // Four minutes are enough to carry something home and to eat; the state agrees.
  EXPECT_GT(std::stoi(m[3].str()), 0) << m[0];
  EXPECT_GT(std::stoi(m[4].str()), 0) << m[0];
  EXPECT_NE(first.state.find("\"visited\": true"), std::string::npos) << "no house was entered";
}

// From a levelled squirrel (a script's experience, saved), the bot takes a mate at a wild mate
// when the family errand is offered, fills the family house for a child, makes it and feeds the
// small child in the nest until it is the older one that goes out with it.
TEST(BotRun, FromALevelledStartItTakesAMateAndRaisesAChild) {
  const std::string dir = FreshDataDir("bot-family");
  const std::string script = dir + "/../bot-family.script";
  std::ofstream(script) << "wait-for WindowMenu.BackClose 30\nexp 100000\nquit\n";
  ProcessResult levelled = RunGame({"--headless", "--data-dir", dir, "--script", script});
  ASSERT_EQ(levelled.exitCode, 0) << levelled.output;
  const std::string state = dir + "/../bot-family.json";
  ProcessResult run = RunGame(
      {"--headless", "--data-dir", dir, "--seed", "1", "--bot", "14", "--state-json", state});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  static const std::regex kStage("child-stage ([0-9]+)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, kStage)) << run.output;
  EXPECT_GE(std::stoi(m[1].str()), 2) << m[0];
  const std::string json = ReadText(state);
  EXPECT_NE(json.find("\"haveWife\": true"), std::string::npos) << "no mate taken";
}

TEST(BotRun, TakesNoScriptAndNeedsAPositiveNumberOfMinutes) {
  struct Bad {
    std::vector<std::string> args;
    const char* reason;
  };
  for (const Bad& bad : {Bad{{"--bot", "0"}, "--bot: not a number of minutes"},
                         Bad{{"--bot", "-2"}, "--bot: not a number of minutes"},
                         Bad{{"--bot", "1", "--script", "x.script"}, "takes no --script"}}) {
    ProcessResult r = RunGame(bad.args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(bad.reason), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace acorn::testing
