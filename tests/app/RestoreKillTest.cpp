#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "GameProcess.h"
#include "KillHarness.h"
#include "core/SaveFileStore.h"

namespace acorn::testing {

namespace {

namespace fs = std::filesystem;

constexpr int kBackupLevel = 4;
constexpr float kBackupSeasonMinutes = 7.0f;

void FlipMiddleByte(const fs::path& file) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekg(0, std::ios::end);
  const auto middle = f.tellg() / 2;
  f.seekg(middle);
  char c = 0;
  f.get(c);
  f.seekp(middle);
  f.put(static_cast<char>(c ^ 0x21));
}

// Good backups (level 4, winter at 7 minutes) under damaged main files (level 6, summer).
void BuildDamagedFolder(const fs::path& dir) {
  fs::create_directories(dir);
  SaveFileStore store(dir.string() + "/", nullptr);
  auto player = [](int level) {
    PlayerManagerSaveData r;
    r.level = level;
    r.maxHungry = r.maxSleep = 100;
    r.curHungry = r.curSleep = 80;
    r.curHealth = 100;
    return r;
  };
  auto managers = [](SeasonManagerSeason season, float minutes) {
    SaveManagerSaveDataClass r;
    r.seasonManagerData = SeasonManagerSaveDataClass{season, SeasonManagerSeason::SUMMER, minutes};
    return r;
  };
  ASSERT_TRUE(store.SavePlayer(player(kBackupLevel), true));
  ASSERT_TRUE(store.SavePlayer(player(6), true));
  ASSERT_TRUE(store.SaveManagers(managers(SeasonManagerSeason::WINTER, kBackupSeasonMinutes)));
  ASSERT_TRUE(store.SaveManagers(managers(SeasonManagerSeason::SUMMER, 1.0f)));
  FlipMiddleByte(dir / "data.dat");
  FlipMiddleByte(dir / "ManagersData.dat");
}

// What is wrong with the next start of the real game, or "".
std::string NextStartOfTheGame(const fs::path& dir, const fs::path& script) {
  const fs::path state = dir.string() + ".json";
  ProcessResult after = RunGame({"--headless", "--data-dir", dir.string(), "--script",
                                 script.string(), "--state-json", state.string()});
  const std::string json = ReadText(state.string());
  std::string problem;
  if (after.exitCode != 0) problem += " next start failed: " + after.output;
  if (json.find("\"level\": " + std::to_string(kBackupLevel)) == std::string::npos)
    problem += " next start lost the player's backup";
  if (json.find("\"curSeason\": \"WINTER\"") == std::string::npos ||
      json.find("\"minutes\": 7") == std::string::npos)
    problem += " next start lost the managers' backup";
  return problem.empty() ? problem : problem + "\n" + json;
}

std::vector<std::string> BootToMenuAndQuit(const fs::path& dir, const fs::path& script) {
  return {"--headless", "--data-dir", dir.string(), "--script", script.string()};
}

}  // namespace

// The game starts on damaged saves with good backups, restores them, and quits (which saves).
// Killed at any one file-system call on the save files, the next start must still come up with
// the backups' state.
// The kill points are dealt out to shards that the suite runs side by side, as the save's are.
constexpr int kShards = 3;

class RestoreKill : public ::testing::TestWithParam<int> {};

TEST_P(RestoreKill, AKillAtAnyFileCallOfARestoreLeavesTheBackupsStateForTheNextStart) {
  if (auto why = KillHarnessUnavailable()) GTEST_SKIP() << *why;
  const int shard = GetParam();
  const fs::path root = FreshDataDir("restore-kill-" + std::to_string(shard));
  const fs::path script = root / "boot.script";
  std::ofstream(script) << "wait-for WindowMenu.BackClose 30\nquit\n";
  const fs::path fixture = root / "fixture";
  BuildDamagedFolder(fixture);

  const fs::path dry = root / "dry";
  fs::copy(fixture, dry);
  std::string error;
  const std::vector<FileCall> traced = TraceFileCalls(
      BootToMenuAndQuit(dry, script), SaveFileNames(dry), (root / "trace.txt").string(), &error);
  ASSERT_TRUE(error.empty()) << error;
  // The restores end where the first normal save begins: the quit's, writing a backup. Normal
  // saves have their own kill tests; ACORN_KILL_EVERY_CALL=1 goes on through them too.
  const bool everyCall = std::getenv("ACORN_KILL_EVERY_CALL") != nullptr;
  auto firstSave = std::find_if(traced.begin(), traced.end(), [](const FileCall& c) {
    return c.text.find(".bak.tmp\"") != std::string::npos &&
           c.text.find("O_CREAT") != std::string::npos;
  });
  ASSERT_NE(firstSave, traced.end()) << "the quit saved nothing";
  std::vector<FileCall> calls;
  std::copy_if(traced.begin(), everyCall ? traced.end() : firstSave, std::back_inserter(calls),
               ChangesTheDisk);
  auto count = [&](const char* kind) {
    return std::count_if(calls.begin(), calls.end(),
                         [&](const FileCall& c) { return c.kind == kind; });
  };
  // The restores write, flush and rename; a trace without them traced nothing useful.
  ASSERT_GE(count("rename"), 3) << "trace in " << (root / "trace.txt");
  ASSERT_GE(count("fsync"), 3);
  ASSERT_GE(count("link"), 2);
  std::vector<FileCall> mine;
  for (size_t i = static_cast<size_t>(shard); i < calls.size(); i += kShards)
    mine.push_back(calls[i]);

  const std::vector<std::string> failures = KillAtEachCall(
      mine, fixture, root, [&](const fs::path& dir) { return BootToMenuAndQuit(dir, script); },
      [&](const fs::path& dir) { return NextStartOfTheGame(dir, script); });
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << mine.size()
                                << " kill points lost a save; the first:\n"
                                << failures.front();
  std::printf("shard %d killed at %zu of %zu file-system calls (%zu traced)\n", shard, mine.size(),
              calls.size(), traced.size());
}

INSTANTIATE_TEST_SUITE_P(Shards, RestoreKill, ::testing::Range(0, kShards));

}  // namespace acorn::testing
