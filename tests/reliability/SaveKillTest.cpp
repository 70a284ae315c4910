// Kills the game at random instants while it saves in a loop, starts it again on the same data
// folder and checks that what it loads is the last save that completed, or a later one: never a
// new game, never an older state.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "../GameProcess.h"

namespace acorn::testing {
namespace {

namespace fs = std::filesystem;

// The total experience a state dump shows, or nothing when there is no readable dump.
std::optional<long long> TotalExp(const fs::path& dump) {
  std::string text = ReadText(dump.string());
  static const std::regex kTotal("\"totalExp\": (-?[0-9]+)");
  std::smatch m;
  if (!std::regex_search(text, m, kTotal)) return std::nullopt;
  return std::stoll(m[1].str());
}

// Each round of the loop gains experience and saves (the application is paused), then records
// what it saved: a dump that exists names a save that has completed.
std::string SavingLoop(const fs::path& start, const fs::path& progress, int rounds) {
  std::string s = "wait-for WindowMenu.BackClose 30\ndump " + start.string() + "\n";
  for (int i = 0; i < rounds; ++i)
    s += "exp 3\npause\nresume\ndump " + progress.string() + "\n";
  return s;
}

// The trials are shared by a few independent data folders, so they run side by side.
constexpr int kShards = 4;

int Trials() {
  const char* text = std::getenv("ACORN_KILL_TRIALS");
  int n = text ? std::atoi(text) : 0;
  return std::max(1, (n > 0 ? n : 200) / kShards);
}

class SaveKill : public ::testing::TestWithParam<int> {};

TEST_P(SaveKill, EveryStartLoadsTheLastCompletedSaveOrALaterOne) {
  const std::string name = "save-kill-" + std::to_string(GetParam());
  fs::path data = FreshDataDir(name);
  fs::path work = fs::path(data).parent_path() / (name + "-work");
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path script = work / "loop.script";
  const fs::path start = work / "start.json";
  const fs::path progress = work / "progress.json";
  {
    std::ofstream out(script);
    out << SavingLoop(start, progress, 400);
  }
  std::mt19937 random(20261225 + GetParam());
  std::uniform_int_distribution<int> killAfterMs(0, 400);
  long long lastSaved = 0;
  int trials = Trials();
  for (int trial = 0; trial < trials; ++trial) {
    fs::remove(start);
    fs::remove(progress);
    pid_t pid = LaunchGame(
        {"--headless", "--data-dir", data.string(), "--seed", "1", "--script", script.string()});
    ASSERT_TRUE(WaitForFile(start, pid, std::chrono::seconds(30))) << "trial " << trial;
    auto loaded = TotalExp(start);
    ASSERT_TRUE(loaded) << "trial " << trial << ": no player in the start dump";
    EXPECT_GE(*loaded, lastSaved) << "trial " << trial << " started from an older state"
                                  << (*loaded == 0 ? " (a new game)" : "");
    if (*loaded < lastSaved) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    lastSaved = *loaded;
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (auto saved = TotalExp(progress)) lastSaved = std::max(lastSaved, *saved);
  }
  // The loop made progress: the kills were not all before the first save.
  EXPECT_GT(lastSaved, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveKill, ::testing::Range(0, kShards));

}  // namespace
}  // namespace acorn::testing
