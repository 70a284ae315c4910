#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "GameProcess.h"

namespace acorn::testing {

namespace {

// The squirrel's position in a state dump.
bool DumpedPosition(const std::string& json, glm::vec3& out) {
  // Reads the first position in the dump. The format repeats the key text because scanning starts
  // at the key itself, and only three parsed numbers count as success.
  size_t at = json.find("\"position\": [");
  if (at == std::string::npos) return false;
  return std::sscanf(json.c_str() + at, "\"position\": [%f, %f, %f]", &out.x, &out.y, &out.z) == 3;
}

}  // namespace

// The real game, played by a script as a player would: through the menu and the loading screen,
// a thumb on the stick, then the jump control of the HUD.
TEST(HudPlayScript, TheStickWalksTheSquirrelAndTheJumpControlLiftsIt) {
  std::string dir = FreshDataDir("script-hud-play");
  std::string script = dir + "/play.script";
  std::ofstream(script) << IntoForestScript()
                        << "wait 1\n"
                           "dump "
                        << dir
                        << "/start.json\n"
                           "joystick 0 1\n"
                           "wait 2\n"
                           "joystick 0 0\n"
                           "wait 0.5\n"
                           "dump "
                        << dir
                        << "/walked.json\n"
                           "press WindowGame.JumpButton\n"
                           "frames 3\n"
                           "dump "
                        << dir << "/jumped.json\n";
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  glm::vec3 start, walked, jumped;
  ASSERT_TRUE(DumpedPosition(ReadText(dir + "/start.json"), start));
  ASSERT_TRUE(DumpedPosition(ReadText(dir + "/walked.json"), walked));
  ASSERT_TRUE(DumpedPosition(ReadText(dir + "/jumped.json"), jumped));
  glm::vec3 step = walked - start;
  step.y = 0.0f;
  EXPECT_GT(glm::length(step), 2.0f) << "two seconds of full forward stick";
  EXPECT_GT(jumped.y - walked.y, 0.2f) << "the jump control takes it off the ground";
}

}  // namespace acorn::testing
