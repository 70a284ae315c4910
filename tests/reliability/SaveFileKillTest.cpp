// Kills the game at each file-system call of its normal saves: the save when play starts from
// the menu, the one a season change makes, and the one on quitting. After each kill the next
// start must load the last completed save or the one that was being written: never a new game,
// never a damaged file, never a mix of an older season with newer progress lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

#include "GameProcess.h"
#include "KillHarness.h"

namespace acorn::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kGainedExp = 300;
constexpr double kFixtureSeasonMinutes = 5.0;

struct Loaded {
  long long totalExp = -1;
  std::string season;
  double minutes = -1.0;
};

std::optional<Loaded> ReadState(const std::string& json) {
  static const std::regex kExp("\"totalExp\": (-?[0-9]+)");
  static const std::regex kSeason("\"curSeason\": \"([A-Z]+)\"");
  static const std::regex kMinutes("\"minutes\": (-?[0-9.eE+-]+)");
  std::smatch exp, season, minutes;
  if (!std::regex_search(json, exp, kExp) || !std::regex_search(json, season, kSeason) ||
      !std::regex_search(json, minutes, kMinutes))
    return std::nullopt;
  return Loaded{std::stoll(exp[1].str()), season[1].str(), std::stod(minutes[1].str())};
}

// Starts the real game on `dir`, boots to the menu and quits; the state it loaded, and what it
// logged.
std::optional<Loaded> StartOnce(const fs::path& dir, const fs::path& script, std::string* log) {
  const fs::path state = dir.string() + ".json";
  fs::remove(state);
  ProcessResult r = RunGame({"--headless", "--data-dir", dir.string(), "--script", script.string(),
                             "--state-json", state.string()});
  *log = r.output;
  if (r.exitCode != 0) return std::nullopt;
  return ReadState(ReadText(state.string()));
}

// From the menu: experience, play (a save), into a house, the season at its end, a sleep there
// (the season changes, a save), the winter forest's loading screen, quit (a save).
std::string PlayIntoWinterScript() {
  return "wait-for WindowMenu.BackClose 30\nexp " + std::to_string(kGainedExp) +
         "\npress WindowMenu.BackClose\n"
         "wait-for WindowLoading.BackClose 60\npress WindowLoading.BackClose\n"
         "wait-for WindowGame.JumpButton 10\n"
         "goto-house 1\nwait 0.5\npress WindowGame.SpecialButton\nwait 1\n"
         "axis Vertical -1\nwait 0.7\naxis Vertical 0\nwait 0.8\n"
         "set-season-minutes 30\npress WindowGame.SpecialButton\n"
         "wait-for WindowLoading.BackClose 60\nquit\n";
}

size_t SampledPoints() {
  const char* text = std::getenv("ACORN_SAVE_KILL_POINTS");
  return text ? static_cast<size_t>(std::max(0, std::atoi(text))) : 0;
}

}  // namespace

// The kill points are dealt out to shards that the suite runs side by side: on two cores all of
// them in one test outlast the suite's time limit for a test.
constexpr int kShards = 12;

class SaveFileKill : public ::testing::TestWithParam<int> {};

TEST_P(SaveFileKill, AKillAtAnyFileCallOfASaveLeavesTheLastCompletedSaveOrTheNewOne) {
  if (auto why = KillHarnessUnavailable()) GTEST_SKIP() << *why;
  const int shard = GetParam();
  // A sampled run (the sanitizer build) is small enough for one shard.
  const int shards = SampledPoints() > 0 ? 1 : kShards;
  if (shard >= shards) GTEST_SKIP() << "the sampled kill points all run in the first shard";
  const fs::path root = FreshDataDir("save-file-kill-" + std::to_string(shard));
  const fs::path boot = root / "boot.script";
  std::ofstream(boot) << "wait-for WindowMenu.BackClose 30\nquit\n";
  const fs::path play = root / "play.script";
  std::ofstream(play) << PlayIntoWinterScript();

  // A game with progress, saved twice so there is a backup too, summer at 5 minutes.
  const fs::path fixture = root / "fixture";
  const fs::path made = root / "make.script";
  std::ofstream(made) << "wait-for WindowMenu.BackClose 30\nexp 500\nset-season-minutes "
                      << kFixtureSeasonMinutes << "\npause\nresume\nquit\n";
  ProcessResult making = RunGame(
      {"--headless", "--data-dir", fixture.string(), "--script", made.string(), "--seed", "1"});
  ASSERT_EQ(making.exitCode, 0) << making.output;
  ASSERT_TRUE(fs::exists(fixture / "data.dat.bak")) << "the fixture has no backup";
  std::string log;
  const fs::path probe = root / "probe";
  fs::copy(fixture, probe);
  const auto before = StartOnce(probe, boot, &log);
  ASSERT_TRUE(before) << log;
  ASSERT_GT(before->totalExp, 0);
  ASSERT_EQ(before->season, "SUMMER");

  // The whole play once, untouched: it must end in winter with the experience kept.
  const fs::path dry = root / "dry";
  fs::copy(fixture, dry);
  std::string error;
  const std::vector<FileCall> traced = TraceFileCalls(
      {"--headless", "--data-dir", dry.string(), "--script", play.string(), "--seed", "1"},
      SaveFileNames(dry), (root / "trace.txt").string(), &error);
  ASSERT_TRUE(error.empty()) << error;
  const auto after = StartOnce(dry, boot, &log);
  ASSERT_TRUE(after) << log;
  // The visit to the house gains experience too, after the play's save and before the sleep's.
  ASSERT_GE(after->totalExp, before->totalExp + kGainedExp);
  ASSERT_EQ(after->season, "WINTER") << "the play did not reach the season change";

  std::vector<FileCall> disk;
  std::copy_if(traced.begin(), traced.end(), std::back_inserter(disk), MayWrite);
  auto count = [&](const char* kind) {
    return std::count_if(disk.begin(), disk.end(),
                         [&](const FileCall& c) { return c.kind == kind; });
  };
  // Three saves of the pair with its backup, and of the managers with theirs.
  ASSERT_GE(count("rename"), 12) << "trace in " << (root / "trace.txt");
  ASSERT_GE(count("fsync"), 12);
  const std::vector<FileCall> chosen = EvenlySpread(disk, SampledPoints());
  std::vector<FileCall> calls;
  for (size_t i = static_cast<size_t>(shard); i < chosen.size(); i += shards)
    calls.push_back(chosen[i]);

  auto nextStart = [&](const fs::path& dir) {
    std::string startLog;
    const auto loaded = StartOnce(dir, boot, &startLog);
    if (!loaded) return " the next start failed:\n" + startLog;
    std::string problem;
    const long long played = before->totalExp + kGainedExp;
    if (loaded->totalExp != before->totalExp && loaded->totalExp != played &&
        loaded->totalExp != after->totalExp)
      problem += " loaded experience " + std::to_string(loaded->totalExp) + " (saved " +
                 std::to_string(before->totalExp) + ", " + std::to_string(played) + " and " +
                 std::to_string(after->totalExp) + ")";
    const bool summerKept =
        loaded->season == "SUMMER" && loaded->minutes >= kFixtureSeasonMinutes - 0.01;
    if (!summerKept && loaded->season != "WINTER")
      problem += " the season went back to " + loaded->season + " at " +
                 std::to_string(loaded->minutes) + " minutes";
    if (loaded->season == "WINTER" && loaded->totalExp != after->totalExp)
      problem += " winter came without the experience saved before it";
    if (std::string damage = DamageLoggedIn(startLog); !damage.empty())
      problem += " the next start logged" + damage;
    return problem.empty() ? problem : problem + "\n" + startLog;
  };
  const std::vector<std::string> failures = KillAtEachCall(
      calls, fixture, root,
      [&](const fs::path& dir) {
        return std::vector<std::string>{"--headless",  "--data-dir", dir.string(), "--script",
                                        play.string(), "--seed",     "1"};
      },
      nextStart);
  EXPECT_TRUE(failures.empty()) << FailureReport(failures, calls.size());
  std::printf("shard %d killed at %zu of %zu calls that may write (%zu traced)\n", shard,
              calls.size(), disk.size(), traced.size());
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveFileKill, ::testing::Range(0, kShards));

}  // namespace acorn::testing
