#include <string>

#include "GameFixture.h"
#include "core/GameScriptHost.h"
#include "platform/app/Script.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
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
    platform::GameObject& ground = world->Create("TestGround");
    ground.SetLayer(platform::layers::kGround);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<platform::BoxCollider>(glm::vec3(400, 1, 400));
    Frames(1);
  }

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

  std::unique_ptr<GameScriptHost> host;
};

TEST_F(PlayerScriptCommandsTest, TheSeasonSceneBindsThePlayersParts) {
  ASSERT_TRUE(player().playerScript);
  ASSERT_TRUE(player().playerMove);
  ASSERT_TRUE(player().orbitCamera);
  EXPECT_EQ(&player().playerScript->gameObject(), player().squirrel.get());
  EXPECT_FALSE(player().wingsObj->activeSelf());
}

TEST_F(PlayerScriptCommandsTest, GotoLandsOnTheGroundUnderTheTarget) {
  world->Create("Mark").transform().SetPosition({5, 3, 7});
  ASSERT_TRUE(Run("goto Mark"));
  EXPECT_NEAR(Position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(Position().z, 7.0f, 1e-4f);
  Frames(30);
  EXPECT_TRUE(move().hitGround);
  EXPECT_NEAR(Position().y, 0.0f, 0.05f);
}

TEST_F(PlayerScriptCommandsTest, AxisHoldsAndZeroReleases) {
  world->Create("Mark").transform().SetPosition({0, 1, 0});
  ASSERT_TRUE(Run("goto Mark"));
  Frames(5);
  ASSERT_TRUE(Run("axis Vertical 1"));
  Frames(60);
  EXPECT_GT(glm::length(Position()), 3.0f);
  ASSERT_TRUE(Run("axis Vertical 0"));
  Frames(2);
  EXPECT_FLOAT_EQ(move().saveDelta, 0.0f);
  std::string error;
  EXPECT_FALSE(Run("axis Sideways 1", &error));
  EXPECT_NE(error.find("no axis Sideways"), std::string::npos);
}

TEST_F(PlayerScriptCommandsTest, JumpTapsTheJumpKeyForOneFrame) {
  world->Create("Mark").transform().SetPosition({0, 1, 0});
  ASSERT_TRUE(Run("goto Mark"));
  Frames(5);
  ASSERT_TRUE(move().hitGround);
  ASSERT_TRUE(Run("jump"));
  EXPECT_TRUE(platform::Input::Of(*world).GetButtonDown("Jump"));
  Frames(1);
  EXPECT_TRUE(move().jumping);
  EXPECT_FALSE(platform::Input::Of(*world).GetButton("Jump"));
  Frames(10);
  EXPECT_GT(Position().y, 0.3f);
}

TEST_F(PlayerScriptCommandsTest, JoystickDeflectsAndZeroReleases) {
  ASSERT_TRUE(Run("joystick 0.5 1"));
  EXPECT_EQ(move().joystickDir, glm::vec2(0.5f, 1.0f));
  ASSERT_TRUE(Run("joystick 3 -4"));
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
