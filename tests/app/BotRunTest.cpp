// The squirrel that plays by itself: a real run through the HUD's controls, the same with the
// same seed, and a closing line that says what it did.
#include <gtest/gtest.h>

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
