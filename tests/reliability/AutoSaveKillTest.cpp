// The autosave in play, killed: a play that is killed keeps what it had at its last autosave,
// and a kill at any file call of an autosave leaves a save the next start loads whole (the one
// before or the one being written, never a damaged one, never a new game). The calls are the
// file writer's, on its own thread, while the main thread plays on.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "KillHarness.h"

namespace acorn::testing {
namespace {

namespace fs = std::filesystem;

struct Loaded {
  long long totalExp = -1;
  double minutes = -1.0;
};

std::optional<Loaded> ReadState(const std::string& json) {
  static const std::regex kExp("\"totalExp\": (-?[0-9]+)");
  static const std::regex kMinutes("\"minutes\": (-?[0-9.eE+-]+)");
  std::smatch exp, minutes;
  if (!std::regex_search(json, exp, kExp) || !std::regex_search(json, minutes, kMinutes))
    return std::nullopt;
  return Loaded{std::stoll(exp[1].str()), std::stod(minutes[1].str())};
}

std::optional<Loaded> StartOnce(const fs::path& dir, std::string* log) {
  const fs::path boot = dir.string() + ".boot";
  std::ofstream(boot) << "wait-for WindowMenu.BackClose 30\nquit\n";
  const fs::path state = dir.string() + ".json";
  fs::remove(state);
  ProcessResult r = RunGame({"--headless", "--data-dir", dir.string(), "--script", boot.string(),
                             "--state-json", state.string()});
  *log = r.output;
  if (r.exitCode != 0) return std::nullopt;
  return ReadState(ReadText(state.string()));
}

constexpr const char* kIntoPlay =
    "wait-for WindowMenu.BackClose 30\npress WindowMenu.BackClose\n"
    "wait-for WindowLoading.BackClose 60\npress WindowLoading.BackClose\n"
    "wait-for WindowGame.JumpButton 10\n";

}  // namespace

// A gain (a level from experience) saves soon after it, and play time saves every few
// seconds: a play killed later, with no pause and no quit, comes back with both.
TEST(AutoSave, AKilledPlayKeepsItsProgressUpToTheLastAutosave) {
  const fs::path root = FreshDataDir("autosave-killed-play");
  const fs::path data = root / "data";
  std::string log;
  const auto fresh = StartOnce(data, &log);
  ASSERT_TRUE(fresh) << log;
  const fs::path script = root / "play.script";
  const fs::path saved = root / "saved.json";
  // No pause, no quit: only the autosave can keep this. 70 s is past the gain's gap, past two
  // ticks of the season's clock (every 30 s) and many autosave periods of play time.
  std::ofstream(script) << kIntoPlay << "exp 300\nwait 70\ndump " << saved.string()
                        << "\nwait 86000\n";
  pid_t pid = LaunchGame({"--headless", "--data-dir", data.string(), "--script", script.string(),
                          "--autosave-seconds", "3", "--seed", "1"});
  ASSERT_TRUE(WaitForFile(saved, pid, std::chrono::seconds(60)));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  const auto atDump = ReadState(ReadText(saved.string()));
  ASSERT_TRUE(atDump);
  const auto next = StartOnce(data, &log);
  ASSERT_TRUE(next) << log;
  EXPECT_GE(next->totalExp, fresh->totalExp + 300) << "the gain was not autosaved\n" << log;
  // The season's clock ticked twice in play; the autosaves after the ticks kept them.
  EXPECT_GT(atDump->minutes, fresh->minutes);
  EXPECT_GE(next->minutes, atDump->minutes - 1e-3) << "play time was not autosaved\n" << log;
  EXPECT_LE(next->minutes, atDump->minutes + 1e-3);
  EXPECT_EQ(DamageLoggedIn(log), "") << log;
}

// Dealt out to shards the suite runs side by side, as the save's kill tests are: on a busy
// machine all of them in one test outlast a test's time limit.
constexpr int kShards = 12;

class AutoSaveKill : public ::testing::TestWithParam<int> {};

TEST_P(AutoSaveKill, AKillAtAnyFileCallOfAnAutosaveLeavesASaveThatLoadsWhole) {
  if (auto why = KillHarnessUnavailable()) GTEST_SKIP() << *why;
  const int shard = GetParam();
  const char* sampled = std::getenv("ACORN_SAVE_KILL_POINTS");
  const size_t points = sampled ? static_cast<size_t>(std::max(0, std::atoi(sampled))) : 0;
  const int shards = points > 0 ? 1 : kShards;
  if (shard >= shards) GTEST_SKIP() << "the sampled kill points all run in the first shard";
  const fs::path root = FreshDataDir("autosave-kill-" + std::to_string(shard));
  const fs::path fixture = root / "fixture";
  const fs::path made = root / "make.script";
  std::ofstream(made) << "wait-for WindowMenu.BackClose 30\nexp 500\npause\nresume\nquit\n";
  ProcessResult making = RunGame(
      {"--headless", "--data-dir", fixture.string(), "--script", made.string(), "--seed", "1"});
  ASSERT_EQ(making.exitCode, 0) << making.output;
  std::string log;
  const fs::path probe = root / "probe";
  fs::copy(fixture, probe);
  const auto before = StartOnce(probe, &log);
  ASSERT_TRUE(before) << log;

  // Into play, a level's worth of experience (a gain), play time for a timed autosave, then
  // killed by the harness mid-play; the dry run ends by itself (and saves on quitting).
  const fs::path play = root / "play.script";
  std::ofstream(play) << kIntoPlay << "exp 300\nwait 3\n";
  const auto args = [&](const fs::path& dir) {
    return std::vector<std::string>{"--headless", "--data-dir",  dir.string(),
                                    "--script",   play.string(), "--autosave-seconds",
                                    "2",          "--seed",      "1"};
  };
  const fs::path dry = root / "dry";
  fs::copy(fixture, dry);
  std::string error;
  const std::vector<FileCall> traced =
      TraceFileCalls(args(dry), SaveFileNames(dry), (root / "trace.txt").string(), &error);
  ASSERT_TRUE(error.empty()) << error;
  std::vector<FileCall> disk;
  std::copy_if(traced.begin(), traced.end(), std::back_inserter(disk), MayWrite);
  ASSERT_GE(
      std::count_if(disk.begin(), disk.end(), [](const FileCall& c) { return c.kind == "rename"; }),
      12)
      << "fewer autosaves than asked for; trace in " << (root / "trace.txt");
  const auto onWriter =
      std::count_if(disk.begin(), disk.end(), [](const FileCall& c) { return !c.mainThread; });
  ASSERT_GE(onWriter, 12) << "the saves' writes are not on the writer's thread; trace in "
                          << (root / "trace.txt");
  const std::vector<FileCall> chosen = EvenlySpread(disk, points);
  std::vector<FileCall> calls;
  for (size_t i = static_cast<size_t>(shard); i < chosen.size(); i += shards)
    calls.push_back(chosen[i]);

  const long long played = before->totalExp + 300;
  auto nextStart = [&](const fs::path& dir) {
    std::string startLog;
    const auto loaded = StartOnce(dir, &startLog);
    if (!loaded) return " the next start failed:\n" + startLog;
    std::string problem;
    if (loaded->totalExp != before->totalExp && loaded->totalExp != played)
      problem += " loaded experience " + std::to_string(loaded->totalExp);
    if (loaded->minutes + 1e-3 < before->minutes) problem += " the season's clock went back";
    if (std::string damage = DamageLoggedIn(startLog); !damage.empty())
      problem += " the next start logged" + damage;
    return problem.empty() ? problem : problem + "\n" + startLog;
  };
  const std::vector<std::string> failures = KillAtEachCall(calls, fixture, root, args, nextStart);
  EXPECT_TRUE(failures.empty()) << FailureReport(failures, calls.size());
  std::printf(
      "shard %d killed at %zu of %zu autosave calls that may write (%zu on the writer's thread, "
      "%zu traced), %zu bad\n",
      shard, calls.size(), disk.size(), static_cast<size_t>(onWriter), traced.size(),
      failures.size());
}

INSTANTIATE_TEST_SUITE_P(Shards, AutoSaveKill, ::testing::Range(0, kShards));

}  // namespace acorn::testing
