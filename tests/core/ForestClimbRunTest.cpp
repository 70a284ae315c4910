#include <cmath>
#include <string>

#include "GameFixture.h"
#include "app/GameScriptHost.h"
#include "platform/app/Script.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/PlayerMove.h"

namespace acorn::testing {
namespace {

// The squirrel in the real summer forest, driven by play-script commands: run at a thick trunk,
// up its bark, jump off, glide down and land.
class ForestClimbRunTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(PlayIntoForest());
    host = std::make_unique<GameScriptHost>(*world);
  }

  void Run(const std::string& line) {
    std::string why;
    auto commands = platform::ParseScript(line + "\n", host->GameVerbs(), &why);
    ASSERT_TRUE(commands && !commands->empty()) << why;
    ASSERT_TRUE(host->RunGameCommand((*commands)[0], &why)) << why;
  }

  // The thickest trunk within 60 m of the start, with its axis point on the ground and radius.
  bool PickTrunk(glm::vec3& foot, float& radius) {
    glm::vec3 start = player().playerStartPos;
    radius = 0.0f;
    for (auto* c : world->FindObjectsOfType<platform::CylinderCollider>()) {
      if (c->gameObject().layer() != platform::layers::kTrunks) continue;
      glm::vec3 p = c->transform().position();
      float r = c->radius() * c->transform().lossyScale().x;
      glm::vec2 d(p.x - start.x, p.z - start.z);
      if (glm::length(d) > 60.0f || r <= radius) continue;
      radius = r;
      foot = p;
    }
    return radius > 0.0f;
  }

  float Ground(const glm::vec3& p) {
    platform::RayHit hit;
    platform::PhysicsSystem::Of(*world).Raycast(p + glm::vec3(0, 30, 0), {0, -1, 0}, 100, hit,
                                                platform::LayerBit(platform::layers::kGround));
    return hit.point.y;
  }

  float FromAxis(const glm::vec3& foot) {
    glm::vec3 p = Pos();
    return glm::length(glm::vec2(p.x - foot.x, p.z - foot.z));
  }

  glm::vec3 Pos() { return player().squirrel->transform().position(); }
  PlayerMove& move() { return *player().playerMove; }

  std::unique_ptr<GameScriptHost> host;
};

TEST_F(ForestClimbRunTest, RunUpATrunkJumpOffGlideDownAndLand) {
  glm::vec3 foot{0.0f};
  float radius = 0;
  ASSERT_TRUE(PickTrunk(foot, radius));
  // Stand 2.5 m out from the bark on the start's side, facing the trunk.
  glm::vec3 start = player().playerStartPos;
  glm::vec3 out = glm::normalize(glm::vec3(start.x - foot.x, 0, start.z - foot.z));
  world->Create("ClimbStart").transform().SetPosition(foot + out * (radius + 2.5f));
  player().squirrel->transform().SetRotation(platform::LookRotation(-out));
  Run("goto ClimbStart");
  float groundY = Pos().y;
  Frames(10);
  ASSERT_TRUE(move().hitGround);

  // Up the bark.
  Run("axis Vertical 1");
  bool onBark = false;
  for (int i = 0; i < 600 && !onBark; ++i) {
    Frames(1);
    onBark = move().treeClimbEnabled && Pos().y > groundY + 2.5f;
  }
  ASSERT_TRUE(onBark) << "height " << Pos().y - groundY << " from axis " << FromAxis(foot);
  EXPECT_LT(FromAxis(foot), radius + 0.6f);  // clinging to the bark
  EXPECT_GT(glm::degrees(std::acos(move().transform().up().y)), 45.0f);
  // Turning on the bark keeps the hold: it turns on the spot, head down and back up.
  Run("axis Vertical 0");
  float held = Pos().y;
  Run("axis Horizontal 1");
  Frames(90);
  Run("axis Horizontal 0");
  EXPECT_TRUE(move().Climbing());
  EXPECT_LT(FromAxis(foot), radius + 0.6f);
  EXPECT_NEAR(Pos().y, held, 0.2f);
  float top = Pos().y;

  // Off the trunk: the jump pushes away from the bark.
  Run("axis Vertical 0");
  Frames(2);
  Run("jump");
  Frames(15);
  EXPECT_FALSE(move().hitGround);
  EXPECT_GT(FromAxis(foot), radius + 0.6f);

  // Glide: the body turns upright, the wings open, and it sails down.
  Run("axis Vertical 1");
  bool wingsOpened = false;
  bool landed = false;
  for (int i = 0; i < 900 && !landed; ++i) {
    Frames(1);
    wingsOpened = wingsOpened || move().WingsVisible();
    landed = move().hitGround && i > 10;
  }
  EXPECT_TRUE(wingsOpened);
  ASSERT_TRUE(landed);
  EXPECT_NEAR(Pos().y, Ground(Pos()), 0.1f);
  EXPECT_GT(FromAxis(foot), radius + 2.0f) << "from a height of " << top - groundY;
  EXPECT_FALSE(move().WingsVisible());  // folded again on the ground
  RecordProperty("climbed", std::to_string(top - groundY));
  RecordProperty("landedFromAxis", std::to_string(FromAxis(foot)));
}

}  // namespace
}  // namespace acorn::testing
