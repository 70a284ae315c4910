#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameProcess.h"
#include "KillHarness.h"

namespace acorn::testing {

namespace {

namespace fs = std::filesystem;

// Runs `command` in a private mount namespace where `folder` is mounted read-only (a bind of
// itself), or nothing when the machine does not allow it.
std::optional<ProcessResult> RunWithFolderReadOnly(const fs::path& folder,
                                                   const std::string& command) {
  ProcessResult probe = RunProgram({"unshare", "-m", "sh", "-c",
                                    "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" "
                                    "&& ! touch \"$0/x\" 2>/dev/null",
                                    folder.string()});
  if (probe.exitCode != 0) return std::nullopt;
  return RunProgram({"unshare", "-m", "sh", "-c",
                     "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && " + command,
                     folder.string()});
}

}  // namespace

// Tests run as root, where file permissions block nothing: a read-only mount does.
TEST(ReadOnlyDataFolder, TheGameStartsLoadsWhatIsThereAndSaysProgressCannotBeSaved) {
  const fs::path root = FreshDataDir("read-only-folder");
  const fs::path data = root / "data";
  const fs::path script = root / "play.script";
  std::ofstream(script) << "wait-for WindowMenu.BackClose 30\nexp 250\npause\nquit\n";
  ProcessResult first =
      RunGame({"--headless", "--data-dir", data.string(), "--script", script.string()});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const fs::path state = root / "end.json";

  for (const fs::path& folder : {data, root / "empty-parent"}) {
    fs::create_directories(folder);
    // The second case: the data folder does not exist and can't be made.
    const fs::path dir = folder == data ? data : folder / "acorn-hollow";
    auto run = RunWithFolderReadOnly(
        folder, std::string(ACORN_GAME_EXE) + " --headless --data-dir " + dir.string() +
                    " --script " + script.string() + " --state-json " + state.string());
    if (!run) GTEST_SKIP() << "no private read-only mount here (unshare -m and mount refused)";
    EXPECT_EQ(run->exitCode, 0) << run->output;
    EXPECT_NE(run->output.find("the log goes to stderr only"), std::string::npos) << run->output;
    EXPECT_NE(run->output.find("progress can't be saved"), std::string::npos) << run->output;
    const std::string json = ReadText(state.string());
    EXPECT_NE(json.find("\"canSave\": false"), std::string::npos) << json;
    // Level 3 read from the first run's save, then 250 more experience.
    if (folder == data) {
      EXPECT_NE(json.find("\"level\": 5"), std::string::npos) << json;
    }
  }
}

}  // namespace acorn::testing
