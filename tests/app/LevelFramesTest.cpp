// The settings' graphics levels in the game's own window: each level set by the player's own
// buttons, then the squirrel in front of a mouse and a badger. A lower level may thin the
// ground cover, never the animals, the squirrel or the ground. Runs under a virtual X server in
// CI; skips itself where no display exists.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "GameProcess.h"

namespace acorn::testing {

namespace {

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// The "drawn" counts of a state dump: how many times the last frame drew meshes whose name
// starts with `prefix` (0 when none).
int DrawnStartingWith(const std::string& json, const std::string& prefix) {
  size_t at = json.find("\"drawn\"");
  if (at == std::string::npos) return -1;
  size_t end = json.find('}', at);
  int total = 0;
  for (size_t key = json.find("\"" + prefix, at); key != std::string::npos && key < end;
       key = json.find("\"" + prefix, key + 1)) {
    size_t colon = json.find("\":", key + 1);
    if (colon == std::string::npos || colon > end) break;
    total += std::atoi(json.c_str() + colon + 2);
  }
  return total;
}

// The level buttons, fullest first.
constexpr std::array<const char*, 3> kLevelButtons = {"WindowSettings.ChangeGraphicButton",
                                                      "WindowSettings.ChangeGraphicButton#2",
                                                      "WindowSettings.ChangeGraphicButton#3"};

std::string Script(const std::string& dir, int level) {
  std::string s =
      "wait-for WindowMenu.BackClose 60\n"
      "press WindowMenu.SettingsButton\nwait 0.5\n";
  s += "press " + std::string(kLevelButtons[static_cast<size_t>(level)]) + "\nwait 0.3\n";
  s += "press WindowSettings.BackClose\nwait 0.5\n"
       "press WindowMenu.BackClose\n"
       "wait-for WindowLoading.BackClose 60\n"
       "press WindowLoading.BackClose\n"
       "wait-for WindowGame.JumpButton 10\nwait 3\n";
  for (const char* kind : {"MOUSE", "BADGER"}) {
    std::string name = dir + "/" + kind;
    s += std::string("goto-creature ") + kind + "\nwait 1\nscreenshot " + name +
         ".png\nframes 2\ndump " + name + ".json\n";
  }
  return s + "quit\n";
}

struct LevelRun {
  std::string dir;
  ProcessResult result;
};

}  // namespace

class LevelFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HasDisplay()) return;
    for (int level = 0; level < 3; ++level) {
      auto& run = runs_[static_cast<size_t>(level)];
      run = std::make_unique<LevelRun>();
      run->dir = FreshDataDir("level-frames-" + std::to_string(level));
      std::string path = run->dir + "/play.script";
      std::ofstream(path) << Script(run->dir, level);
      run->result = RunGame({"--seed", "7", "--data-dir", run->dir + "/data", "--script", path});
    }
  }
  static void TearDownTestSuite() {
    for (auto& run : runs_)
      run.reset();
  }
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    for (const auto& run : runs_)
      ASSERT_EQ(run->result.exitCode, 0) << run->result.output;
  }
  static std::array<std::unique_ptr<LevelRun>, 3> runs_;
};

std::array<std::unique_ptr<LevelRun>, 3> LevelFrames::runs_;

// At every level the animal in front, the squirrel and the ground are drawn; the cover is there
// at every level, and the lowest draws less of it than the fullest.
TEST_F(LevelFrames, EveryLevelShowsTheAnimalsAndThinsOnlyTheCover) {
  for (const char* kind : {"MOUSE", "BADGER"}) {
    SCOPED_TRACE(kind);
    std::string body = std::string(kind) == "MOUSE" ? "mouse_body" : "badger_body";
    std::array<int, 3> cover{};
    for (int level = 0; level < 3; ++level) {
      SCOPED_TRACE(level);
      std::string json = ReadText(runs_[static_cast<size_t>(level)]->dir + "/" + kind + ".json");
      ASSERT_FALSE(json.empty());
      EXPECT_GE(DrawnStartingWith(json, body), 1) << "the animal in front of the squirrel";
      EXPECT_GE(DrawnStartingWith(json, "squirrel_body"), 1);
      EXPECT_GE(DrawnStartingWith(json, "terrain"), 4);
      cover[static_cast<size_t>(level)] = DrawnStartingWith(json, "cover_");
      EXPECT_GE(cover[static_cast<size_t>(level)], 1) << "some cover at every level";
    }
    EXPECT_LT(cover[2], cover[0]) << "the lowest level thins the cover";
  }
}

}  // namespace acorn::testing
