#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>

#include "GameProcess.h"

namespace acorn::testing {

namespace {

const std::string kIntoPlay = IntoForestScript() + "wait-for WindowGame.JumpButton 2\n";

// A berry from the forest carried home and stored.
const char* kStoreABerry =
    "goto-item BERRY\n"
    "frames 5\n"
    "press WindowGame.PickButton\n"
    "goto-house 0\n"
    "frames 5\n"
    "press WindowGame.SpecialButton\n"
    "frames 10\n"
    "press WindowGame.PickButton\n"
    "frames 10\n";

// The value of `key` in the "child" object of a state dump, as written.
std::string ChildValue(const std::string& json, const std::string& key) {
  // Starting at the child object keeps a key of the same name earlier in the dump from matching. A
  // dump whose child is not an object gives an empty string.
  size_t child = json.find("\"child\": {");
  if (child == std::string::npos) return "";
  std::smatch m;
  std::string rest = json.substr(child);
  // The capture stops at a comma or closing brace and keeps quotes: a stage comes back as 1, a
  // state as "NEST_SITTING" with its quotation marks, which is why the expectations escape them.
  if (!std::regex_search(rest, m, std::regex("\"" + key + "\": ([^,}]+)"))) return "";
  return m[1];
}

// Takes the first position after the marker, or the first in the whole dump when the marker is
// absent. With no match the vector stays empty, so callers check for three elements before
// indexing.
std::vector<float> Position(const std::string& json, const std::string& after) {
  size_t at = json.find(after);
  std::smatch m;
  std::string rest = json.substr(at == std::string::npos ? 0 : at);
  std::vector<float> p;
  if (std::regex_search(rest, m,
                        std::regex("\"position\": \\[([-0-9.e]+), ([-0-9.e]+), ([-0-9.e]+)\\]")))
    p = {std::stof(m[1]), std::stof(m[2]), std::stof(m[3])};
  return p;
}

}  // namespace

// The family's road played in the real game: the level for a mate, the mate taken, food stored,
// the child born beside the mate, grown to go out, called, followed over 30 m of forest, fed a
// berry; then saved on quit and found the same at the next start.
TEST(FamilyScriptRun, AMateAChildThatFollowsAndGrowsAndComesBackTheSame) {
  std::string dir = FreshDataDir("script-family");
  std::string play = kIntoPlay +
                     "exp 250\n"
                     "goto-house 0\nframes 5\npress WindowGame.SpecialButton\nframes 30\n"
                     "press WindowGame.SpecialButton\nframes 30\n"
                     "goto-mate\nframes 10\n"
                     "press WindowGame.SpecialButton\n"
                     "wait 6\n"
                     "dump " +
                     dir +
                     "/mate.json\n"
                     "wait-for WindowGame.SpecialButton 10\npress WindowGame.SpecialButton\n"
                     "frames 30\n" +
                     kStoreABerry + "press WindowGame.SpecialButton\nframes 30\n" + kStoreABerry +
                     // to the mate by the nest
                     "joystick 0 -1\nframes 16\njoystick 0 0\nframes 10\n"
                     "press WindowGame.SpecialButton\n"
                     "wait 6\n"
                     "dump " +
                     dir +
                     "/born.json\n"
                     "child-progress 150\nframes 30\n"
                     // out of the house, and the child called out
                     "joystick 0 1\nframes 11\njoystick 0 0\nframes 5\n"
                     "goto-house 1\nframes 5\ngoto-house 0\nframes 5\n"
                     "press WindowGame.SpecialButton\nframes 20\n"
                     "press WindowGame.SpecialButton\nframes 20\n"
                     "wait-for WindowGame.ChildCallButton 3\npress WindowGame.ChildCallButton\n"
                     "frames 30\n"
                     "dump " +
                     dir +
                     "/out.json\n"
                     "joystick 0 1\nwait 6\n"
                     "dump " +
                     dir +
                     "/walked.json\n"
                     "joystick 0 0\nwait 2\n"
                     // a berry for the child
                     "goto-item BERRY\nframes 5\n"
                     "wait-for WindowGame.ChildEatButton 3\npress WindowGame.ChildEatButton\n"
                     "wait 6\n"
                     "dump " +
                     dir +
                     "/fed.json\n"
                     "quit\n";
  ProcessResult first =
      RunGame({"--headless", "--data-dir", dir + "/data", "--script",
               WriteScript(dir, play, "family.script"), "--state-json", dir + "/end.json"});
  ASSERT_EQ(first.exitCode, 0) << first.output;

  std::string mate = ReadText(dir + "/mate.json");
  EXPECT_NE(mate.find("\"haveWife\": true"), std::string::npos) << mate;
  EXPECT_NE(mate.find("\"familyHouseId\": 1"), std::string::npos) << mate;
  std::string born = ReadText(dir + "/born.json");
  EXPECT_EQ(ChildValue(born, "stage"), "1") << born;
  EXPECT_EQ(ChildValue(born, "state"), "\"NEST_SITTING\"") << born;
  EXPECT_NE(born.find("\"curFood\": 4"), std::string::npos) << "16 of 20 made the child";

  // 30 m of forest with the child at the player's side.
  std::string out = ReadText(dir + "/out.json");
  std::string walked = ReadText(dir + "/walked.json");
  EXPECT_EQ(ChildValue(walked, "stage"), "2") << walked;
  EXPECT_EQ(ChildValue(walked, "state"), "\"FOLLOWING\"") << walked;
  std::vector<float> from = Position(out, "\"player\"");
  std::vector<float> to = Position(walked, "\"player\"");
  std::vector<float> kid = Position(walked, "\"child\"");
  ASSERT_EQ(from.size(), 3u);
  ASSERT_EQ(to.size(), 3u);
  ASSERT_EQ(kid.size(), 3u);
  EXPECT_GT(std::hypot(to[0] - from[0], to[2] - from[2]), 28.0f) << walked;
  EXPECT_LT(std::hypot(kid[0] - to[0], kid[2] - to[2]), 8.0f) << walked;

  std::string fed = ReadText(dir + "/fed.json");
  EXPECT_GT(std::stof(ChildValue(fed, "progress")), std::stof(ChildValue(walked, "progress")))
      << "the berry grew the child";

  // The next start finds the same child.
  std::string end = ReadText(dir + "/end.json");
  std::string look = kIntoPlay + "frames 10\n";
  ProcessResult second =
      RunGame({"--headless", "--data-dir", dir + "/data", "--script",
               WriteScript(dir, look, "again.script"), "--state-json", dir + "/again.json"});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  std::string again = ReadText(dir + "/again.json");
  for (const char* key : {"stage", "progress", "scale"})
    EXPECT_EQ(ChildValue(again, key), ChildValue(end, key)) << key << "\n" << again;
  EXPECT_NE(again.find("\"haveWife\": true"), std::string::npos);
}

}  // namespace acorn::testing
