// What a player sees of the forest's things, in the game's own window: a berry, a mushroom and
// a golden acorn with its glow in front of the squirrel, the berry carried in its mouth and
// then eaten, the inside of a hollow, and a snow heap in winter. The pictures stay in the
// tests' output (test-data/pickup-frames*) to look at; each must be a whole picture, and the
// berry's own pixels must be there, and gone once it is eaten. Runs under a virtual X server
// in CI; skips itself where no display exists.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "GameProcess.h"

namespace acorn::testing {

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

Shot Load(const std::string& path) {
  Shot s;
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &s.width, &s.height, &channels, 3);
  if (!data) return Shot{};
  s.rgb.assign(data, data + static_cast<size_t>(s.width) * s.height * 3);
  stbi_image_free(data);
  return s;
}

// Many colours and real contrast: a drawn screen, not a blank or a single-colour one.
bool Whole(const Shot& s, std::string* why) {
  if (s.width != 1280 || s.height != 720) {
    *why = "size " + std::to_string(s.width) + "x" + std::to_string(s.height);
    return false;
  }
  std::set<int> colours;
  double sum = 0, sumSq = 0, n = 0;
  for (size_t i = 0; i + 2 < s.rgb.size(); i += 3 * 7) {
    const uint8_t* p = &s.rgb[i];
    colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    sum += l;
    sumSq += l * l;
    n += 1;
  }
  double deviation = std::sqrt(std::max(0.0, sumSq / n - (sum / n) * (sum / n)));
  if (colours.size() < 200 || deviation < 12.0) {
    *why = std::to_string(colours.size()) + " colours, deviation " + std::to_string(deviation);
    return false;
  }
  return true;
}

// The berry's crimson: red well above green, with more blue than green. The squirrel's orange
// fur has more green than blue, the grass and bark far less red.
int BerryPixels(const Shot& s) {
  int count = 0;
  for (size_t i = 0; i + 2 < s.rgb.size(); i += 3) {
    int r = s.rgb[i], g = s.rgb[i + 1], b = s.rgb[i + 2];
    if (r > 70 && r > 2 * g && b > g + 8) ++count;
  }
  return count;
}

// How many times the last frame drew a mesh, from a state dump's "drawn" (-1: not listed).
int Drawn(const std::string& json, const std::string& mesh) {
  size_t at = json.find("\"drawn\"");
  if (at == std::string::npos) return -1;
  size_t end = json.find('}', at);
  size_t key = json.find("\"" + mesh + "\":", at);
  if (key == std::string::npos || key > end) return -1;
  return std::atoi(json.c_str() + key + mesh.size() + 3);
}

// The carried item's kind in a state dump ("BERRY", or "null" when nothing is carried).
std::string Carried(const std::string& json) {
  size_t at = json.find("\"carried\"");
  if (at == std::string::npos) return "";
  size_t start = json.find_first_not_of(" :\"", at + 9);
  size_t end = json.find_first_of(",}\"", start);
  return start == std::string::npos ? "" : json.substr(start, end - start);
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

std::string Boot() {
  return IntoForestScript(60, 60) +
         "wait-for WindowGame.JumpButton 10\n"
         "wait 1\n";
}

// A still moment, then the picture and the state of the same frame's neighbourhood.
std::string Shoot(const std::string& dir, const std::string& name) {
  return "wait 1.5\nscreenshot " + dir + "/" + name + ".png\nframes 2\ndump " + dir + "/" + name +
         ".json\n";
}

std::string SummerScript(const std::string& dir) {
  return Boot() + "goto-item BERRY 1.2\n" + Shoot(dir, "berry") + "goto-item MUSHROOM 1.2\n" +
         Shoot(dir, "mushroom") + "goto GoldCorns/3 1.6\n" + Shoot(dir, "golden-acorn") +
         "goto-item BERRY\nwait-for WindowGame.PickButton 5\n" + "press WindowGame.PickButton\n" +
         Shoot(dir, "carried-berry") +
         "wait-for WindowGame.EatButton 5\npress WindowGame.EatButton\n" +
         Shoot(dir, "berry-eaten") + "goto-house 1\nwait 0.5\npress WindowGame.SpecialButton\n" +
         Shoot(dir, "hollow") + "quit\n";
}

// Into winter the player's way: a sleep in a house at the season's end.
std::string WinterScript(const std::string& dir) {
  return Boot() +
         "goto-house 1\nwait 0.5\npress WindowGame.SpecialButton\nwait 1\n"
         "axis Vertical -1\nwait 0.7\naxis Vertical 0\nwait 0.8\n"
         "set-season-minutes 30\npress WindowGame.SpecialButton\n"
         "wait-for WindowLoading.BackClose 60\npress WindowLoading.BackClose\n"
         "wait-for WindowGame.JumpButton 10\nwait 1\n"
         "goto IceCorns/0/1 2.5\n" +
         Shoot(dir, "snow-heap") + "quit\n";
}

struct GameRun {
  std::string dir;
  ProcessResult result;
};

GameRun Play(const std::string& name, std::string (*script)(const std::string&)) {
  GameRun run;
  run.dir = FreshDataDir(name);
  std::string path = run.dir + "/play.script";
  std::ofstream(path) << script(run.dir);
  run.result = RunGame({"--seed", "1", "--data-dir", run.dir + "/data", "--script", path});
  return run;
}

}  // namespace

class PickupFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HasDisplay()) return;
    summer_ = std::make_unique<GameRun>(Play("pickup-frames-summer", SummerScript));
    winter_ = std::make_unique<GameRun>(Play("pickup-frames-winter", WinterScript));
  }
  static void TearDownTestSuite() {
    summer_.reset();
    winter_.reset();
  }
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    ASSERT_EQ(summer_->result.exitCode, 0) << summer_->result.output;
    ASSERT_EQ(winter_->result.exitCode, 0) << winter_->result.output;
  }
  static std::unique_ptr<GameRun> summer_, winter_;
};

std::unique_ptr<GameRun> PickupFrames::summer_;
std::unique_ptr<GameRun> PickupFrames::winter_;

// Each stop's picture is whole, and the frame drew what the stop is about.
TEST_F(PickupFrames, EachStopIsAWholePictureThatDrewItsThing) {
  struct Stop {
    const GameRun* run;
    const char* name;
    const char* mesh;
  };
  const Stop stops[] = {{summer_.get(), "berry", "item_berry"},
                        {summer_.get(), "mushroom", "item_mushroom"},
                        {summer_.get(), "golden-acorn", "item_golden_acorn"},
                        {summer_.get(), "carried-berry", "item_berry"},
                        {summer_.get(), "hollow", "house_hollow"},
                        {winter_.get(), "snow-heap", "snow_heap"}};
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    std::string base = stop.run->dir + "/" + stop.name;
    std::string why;
    EXPECT_TRUE(Whole(Load(base + ".png"), &why)) << why;
    std::string state = ReadText(base + ".json");
    EXPECT_GE(Drawn(state, stop.mesh), 1) << stop.mesh;
    // The player's squirrel is in every frame, under a name of its own.
    EXPECT_NE(state.find("\"squirrel"), std::string::npos);
  }
}

// The carried berry is seen in the squirrel's mouth; eaten, its pixels leave the same view.
TEST_F(PickupFrames, TheCarriedBerrysPixelsGoWhenItIsEaten) {
  EXPECT_EQ(Carried(ReadText(summer_->dir + "/carried-berry.json")), "BERRY");
  int before = BerryPixels(Load(summer_->dir + "/carried-berry.png"));
  int after = BerryPixels(Load(summer_->dir + "/berry-eaten.png"));
  EXPECT_GT(before, 150) << "the berry in the mouth";
  EXPECT_LT(after, before / 2) << "before " << before << ", after " << after;
  EXPECT_EQ(Carried(ReadText(summer_->dir + "/berry-eaten.json")), "null");
}

}  // namespace acorn::testing
