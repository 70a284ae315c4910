// The view-distance slider in the game's own window, moved the way a player drags it in the
// menu's settings: at each place the trees and rocks reach as far as the fog, and everything
// else a player needs (the ground, the squirrel, the animals, the houses, the items in reach) is
// drawn the same at the lowest, the middle and the highest place. The pictures stay in the
// tests' output (test-data/view-distance-*). Runs under a virtual X server in CI (its name
// puts it with the game's frames); skips itself where no display exists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "GameProcess.h"

namespace acorn::testing {

namespace {

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// The "drawn" object of a state dump: mesh name -> draws.
std::map<std::string, int> DrawnMeshes(const std::string& json) {
  std::map<std::string, int> drawn;
  size_t at = json.find("\"drawn\"");
  if (at == std::string::npos) return drawn;
  size_t end = json.find('}', at);
  for (size_t key = json.find('"', json.find('{', at)); key < end;
       key = json.find('"', json.find(',', key))) {
    size_t close = json.find('"', key + 1);
    drawn[json.substr(key + 1, close - key - 1)] = std::atoi(json.c_str() + close + 2);
    if (json.find(',', key) > end) break;
  }
  return drawn;
}

// A number of the state's "view" object (NaN when absent).
double ViewNumber(const std::string& json, const std::string& key) {
  size_t view = json.find("\"view\"");
  if (view == std::string::npos) return NAN;
  size_t at = json.find("\"" + key + "\":", view);
  if (at == std::string::npos || at > json.find('}', view)) return NAN;
  return std::atof(json.c_str() + at + key.size() + 3);
}

int Sum(const std::map<std::string, int>& drawn, const std::string& prefix,
        const std::string& part) {
  int n = 0;
  for (const auto& [name, count] : drawn) {
    if (name.rfind(prefix, 0) == 0 && name.find(part) != std::string::npos) n += count;
  }
  return n;
}

bool Animal(const std::string& name) {
  return name.size() > 5 && name.compare(name.size() - 5, 5, "_body") == 0;
}

// What stands still and must never be cut: every mesh but the trees, the rocks and the animals
// (which wander in and out of the picture between runs; they are counted on their own).
std::map<std::string, int> StillThings(const std::map<std::string, int>& drawn) {
  std::map<std::string, int> kept;
  for (const auto& [name, count] : drawn) {
    if (name.rfind("tree_", 0) != 0 && name.rfind("rock_", 0) != 0 && !Animal(name))
      kept[name] = count;
  }
  return kept;
}

int Animals(const std::map<std::string, int>& drawn) {
  int n = 0;
  for (const auto& [name, count] : drawn) {
    if (Animal(name) && name.rfind("squirrel_body", 0) != 0) n += count;
  }
  return n;
}

struct ViewRun {
  std::string json;
  std::map<std::string, int> drawn;
};

// From the menu's settings into the summer forest, at the start, camera still: the same picture
// but for the view distance.
ViewRun PlayAt(const std::string& place) {
  std::string dir = FreshDataDir("view-distance-" + place);
  std::string script = dir + "/play.script";
  std::ofstream(script) << "wait-for WindowMenu.BackClose 60\n"
                           "press WindowMenu.SettingsButton\n"
                           "wait-for WindowSettings.ViewDistanceSlider 5\n"
                           "slide WindowSettings.ViewDistanceSlider "
                        << place
                        << "\n"
                           "press WindowSettings.BackClose\n"
                           "wait-for WindowMenu.BackClose 5\n"
                           "press WindowMenu.BackClose\n"
                           "wait-for WindowLoading.BackClose 60\n"
                           "press WindowLoading.BackClose\n"
                           "wait 2\n"
                           "screenshot "
                        << dir << "/forest.png\nframes 2\ndump " << dir << "/state.json\nquit\n";
  ProcessResult r = RunGame({"--seed", "3", "--data-dir", dir + "/data", "--script", script});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  ViewRun run;
  run.json = ReadText(dir + "/state.json");
  run.drawn = DrawnMeshes(run.json);
  return run;
}

}  // namespace

TEST(GameFramesViewDistance, TheSliderReachesOnlyTreesAndRocksAndTheFogEndsWithThem) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  struct Place {
    const char* slider;
    double reach;
  };
  const Place places[] = {{"0", 60}, {"0.5", 105}, {"1", 150}};
  std::map<std::string, int> kept;
  int lastTrees = -1;
  for (const Place& p : places) {
    SCOPED_TRACE(std::string("slider ") + p.slider);
    ViewRun run = PlayAt(p.slider);
    ASSERT_FALSE(run.drawn.empty()) << run.json;
    EXPECT_NEAR(ViewNumber(run.json, "sceneryDistance"), p.reach, 1e-3);
    EXPECT_NEAR(ViewNumber(run.json, "fogEnd"), p.reach, 1e-3) << "the fog ends where trees do";
    int trunks = Sum(run.drawn, "tree_", "trunk"), crowns = Sum(run.drawn, "tree_", "crown");
    EXPECT_GE(trunks, 10) << "a wood around the start, not one ground tile";
    EXPECT_GE(crowns, 5);
    EXPECT_GT(trunks + crowns, lastTrees) << "a farther view shows more of the wood";
    lastTrees = trunks + crowns;
    EXPECT_GE(run.drawn["squirrel_body"], 1);
    EXPECT_GE(run.drawn["house_hollow"], 1);
    EXPECT_GE(run.drawn["terrain"], 10);
    EXPECT_GE(Animals(run.drawn), 1) << "the animals in sight are drawn";
    if (kept.empty()) {
      kept = StillThings(run.drawn);
      continue;
    }
    EXPECT_EQ(StillThings(run.drawn), kept)
        << "the ground, houses, water and items are the same at every view distance";
  }
}

}  // namespace acorn::testing
