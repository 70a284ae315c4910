/*
 * Drives the running game with its text commands and checks what they do to the squirrel. SetUp
 * loads the Main scene and places a mark. The scene tests then hand lines such as "goto Mark" to
 * Run, which parses them with the host's verbs and executes them, and step frames until the effect
 * shows in the position or the movement state. The last test needs no scene: it checks the script
 * parser alone.
 */
#include <string>

#include "GameFixture.h"
#include "app/GameScriptHost.h"
#include "platform/app/Script.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/OrbitCamera.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"

namespace acorn::testing {
namespace {

class PlayerScriptCommandsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadScene("Main");
    host = std::make_unique<GameScriptHost>(*world);
    // A mark in the air above the open ground where the squirrel starts.
    start = player().playerStartPos;
    // One unit off the start in x and z, so arriving differs from staying, and three above it, so
    // the height cannot come from the mark.
    world->Create("Mark").transform().SetPosition(start + glm::vec3(1, 3, 1));
    Frames(1);
  }

  // Runs only the first command of the line. False means that the line did not parse, that it held
  // no command, or that the command itself failed; `error`, when given, receives the reason.
  bool Run(const std::string& line, std::string* error = nullptr) {
    std::string why;
    auto commands = platform::ParseScript(line + "\n", host->GameVerbs(), &why);
    if (!commands || commands->empty()) {
      if (error) *error = why;
      return false;
    }
    return host->RunGameCommand((*commands)[0], error ? error : &why);
  }

  PlayerMove& move() { return *player().playerMove; }
  glm::vec3 Position() { return player().squirrel->transform().position(); }

  // The ray starts 20 above `p`, so a point resting on the ground is still met from above, and
  // reaches 80 below it. The ground layer mask keeps other colliders, the squirrel's included,
  // from counting.
  float GroundUnder(const glm::vec3& p) {
    platform::RayHit hit;
    platform::PhysicsSystem::Of(*world).Raycast(p + glm::vec3(0, 20, 0), {0, -1, 0}, 100, hit,
                                                platform::LayerBit(platform::layers::kGround));
    return hit.point.y;
  }

  std::unique_ptr<GameScriptHost> host;
  glm::vec3 start{0.0f};
};

TEST_F(PlayerScriptCommandsTest, TheSeasonSceneBindsThePlayersParts) {
  ASSERT_TRUE(player().playerScript);
  ASSERT_TRUE(player().playerMove);
  ASSERT_TRUE(player().orbitCamera);
  EXPECT_EQ(&player().playerScript->gameObject(), player().squirrel.get());
  EXPECT_FALSE(player().wingsObj->activeSelf());
  // The follow camera settles on its place behind the squirrel.
  ASSERT_TRUE(Run("goto Mark"));
  Frames(120);
  const platform::Transform& target = player().orbitCamera->target->transform();
  EXPECT_LT(glm::length(player().orbitCamera->transform().position() - target.position()), 0.05f);
}

TEST_F(PlayerScriptCommandsTest, GotoLandsOnTheGroundUnderTheTarget) {
  ASSERT_TRUE(Run("goto Mark"));
  EXPECT_NEAR(Position().x, start.x + 1, 1e-4f);
  EXPECT_NEAR(Position().z, start.z + 1, 1e-4f);
  EXPECT_NEAR(Position().y, GroundUnder(Position()), 1e-3f);
  // Once physics has run, the squirrel must still stand there, hence the wider tolerance.
  Frames(30);
  EXPECT_TRUE(move().hitGround);
  EXPECT_NEAR(Position().y, GroundUnder(Position()), 0.05f);
}

TEST_F(PlayerScriptCommandsTest, AxisHoldsAndZeroReleases) {
  ASSERT_TRUE(Run("goto Mark"));
  Frames(5);
  glm::vec3 from = Position();
  // One command holds the axis for all 60 frames, until the zero.
  ASSERT_TRUE(Run("axis Vertical 1"));
  Frames(60);
  EXPECT_GT(glm::length(Position() - from), 2.0f);
  ASSERT_TRUE(Run("axis Vertical 0"));
  Frames(2);
  EXPECT_FLOAT_EQ(move().saveDelta, 0.0f);
  std::string error;
  EXPECT_FALSE(Run("axis Sideways 1", &error));
  EXPECT_NE(error.find("no axis Sideways"), std::string::npos);
}

TEST_F(PlayerScriptCommandsTest, JumpTapsTheJumpKeyForOneFrame) {
  // The key presses the HUD's jump control, which the menu covers until the player plays.
  ASSERT_TRUE(Run("jump"));
  Frames(1);
  EXPECT_FALSE(move().jumping);
  ASSERT_TRUE(PressWhenUsable("WindowMenu.BackClose"));
  ASSERT_TRUE(Run("goto Mark"));
  Frames(5);
  ASSERT_TRUE(move().hitGround);
  float ground = Position().y;
  ASSERT_TRUE(Run("jump"));
  // The tap is down before a frame has run and gone after one.
  EXPECT_TRUE(platform::Input::Of(*world).GetButtonDown("Jump"));
  Frames(1);
  EXPECT_TRUE(move().jumping);
  EXPECT_FALSE(platform::Input::Of(*world).GetButton("Jump"));
  Frames(10);
  EXPECT_GT(Position().y, ground + 0.3f);
}

TEST_F(PlayerScriptCommandsTest, JoystickDeflectsAndZeroReleases) {
  ASSERT_TRUE(Run("joystick 0.5 1"));
  EXPECT_EQ(move().joystickDir, glm::vec2(0.5f, 1.0f));
  ASSERT_TRUE(Run("joystick 3 -4"));
  // Each axis is limited to -1..1 by itself: 3 becomes 1 and -4 becomes -1.
  EXPECT_EQ(move().joystickDir, glm::vec2(1.0f, -1.0f));
  ASSERT_TRUE(Run("joystick 0 0"));
  EXPECT_EQ(move().joystickDir, glm::vec2(0.0f));
}

TEST_F(PlayerScriptCommandsTest, TheStateNamesWhatIsCarriedAndTheWarmth) {
  std::string state = host->StateJson();
  EXPECT_NE(state.find("\"carried\": null"), std::string::npos) << state;
  EXPECT_NE(state.find("\"curFreeze\": 1000"), std::string::npos) << state;
}

}  // namespace
}  // namespace acorn::testing

namespace acorn::testing {

TEST(ScriptComments, AHashStartsACommentOnlyWhereAWordBegins) {
  std::string error;
  auto commands = platform::ParseScript(
      "# a whole line\npress WindowSettings.ChangeLanguageButton#3  # the third\n"
      "wait 1# not a comment: a bad number\n",
      {}, &error);
  // One bad line fails the whole script; the good press before it is not returned.
  EXPECT_FALSE(commands) << "\"1#\" is not a number";
  commands = platform::ParseScript(
      "# a whole line\npress WindowSettings.ChangeLanguageButton#3  # the third\nwait 1 #x\n", {},
      &error);
  ASSERT_TRUE(commands) << error;
  // Three lines give two commands, as a comment line yields none.
  ASSERT_EQ(commands->size(), 2u);
  EXPECT_EQ((*commands)[0].args.at(0), "WindowSettings.ChangeLanguageButton#3");
  EXPECT_EQ((*commands)[1].verb, "wait");
}

}  // namespace acorn::testing
