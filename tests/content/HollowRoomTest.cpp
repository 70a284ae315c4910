// The room inside a hollow as the real forest makes it: the camera inside shows the squirrel,
// the nest and the family together, nothing solid between them and the camera and none of them
// under the HUD's corners; the mate never stands between the camera and the squirrel; a sleep
// curls the squirrel up until it ends.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "GameFixture.h"
#include "family/ChildManager.h"
#include "family/ChildScript.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "player/PlayerScript.h"
#include "player/SurfaceProbe.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "world/House.h"

namespace acorn::testing {

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The middle of the picture, off the HUD: the stick and the bars on the left, the buttons and
// the quest panel on the right, the bars and the panel along the top.
struct Box {
  float left, right, bottom, top;  // shares of the screen, y from the bottom
};
constexpr Box kClearOfHud{0.22f, 0.78f, 0.08f, 0.8f};

class HollowRoomTest : public GameFixture {
 protected:
  // A player with a mate and a child, just come into the family house.
  House& EnterWithFamily(int childStage) {
    LoadScene("Main");
    House& house = *player().houses.front();
    player().haveWife = true;
    player().familyHouseId = house.houseId;
    ChildManager& children = *Managers::childManager;
    children.AddStageProgress(1.0f, false);
    if (childStage > 1) children.AddStageProgress(children.neededStageProgressValue[1], false);
    EXPECT_EQ(children.childStage, childStage);
    PlayerScript& script = *player().playerScript;
    script.curTargetHouse = &house;
    script.EnterHouseButton();
    EXPECT_TRUE(player().insideHouse);
    Frames(60);
    return house;
  }

  platform::Camera& camera() { return *platform::Camera::main(*world); }

  // Where a point shows, in shares of the screen (y from the bottom); z below 0 behind the eye.
  glm::vec3 OnScreen(const glm::vec3& point) {
    glm::vec3 s = camera().WorldToScreenPoint(point, kWidth, kHeight);
    return {s.x / kWidth, s.y / kHeight, s.z};
  }

  void ExpectInPicture(const char* what, const glm::vec3& point) {
    SCOPED_TRACE(what);
    glm::vec3 s = OnScreen(point);
    EXPECT_GT(s.z, 0.0f) << "behind the camera";
    EXPECT_GT(s.x, kClearOfHud.left);
    EXPECT_LT(s.x, kClearOfHud.right);
    EXPECT_GT(s.y, kClearOfHud.bottom);
    EXPECT_LT(s.y, kClearOfHud.top);
    // Nothing solid (the hollow's wall, its floor) between the camera and the point.
    glm::vec3 eye = camera().transform().position();
    glm::vec3 d = point - eye;
    auto& physics = platform::PhysicsSystem::Of(*world);
    platform::RayHit hit;
    bool blocked = physics.Raycast(eye, glm::normalize(d), glm::length(d) - 0.05f, hit,
                                   SurfaceProbe::kFootingMask, platform::QueryTriggers::Ignore);
    EXPECT_FALSE(blocked) << "a wall at " << hit.distance << " m";
  }

  glm::vec3 SquirrelMiddle() {
    PlayerScript& script = *player().playerScript;
    return script.center ? script.center->transform().position() : script.transform().position();
  }
};

TEST_F(HollowRoomTest, TheCameraInsideShowsTheSquirrelTheNestAndTheFamilyAtBothStages) {
  for (int stage : {1, 2}) {
    SCOPED_TRACE(stage);
    House& house = EnterWithFamily(stage);
    ASSERT_NE(Managers::childManager->child.get(), nullptr);
    platform::GameObject& child = Managers::childManager->child->gameObject();
    ASSERT_EQ(Managers::childManager->state, ChildState::NEST_SITTING);
    ASSERT_TRUE(house.wifeObj && house.wifeObj->activeInHierarchy());
    const glm::vec3 up(0.0f, 0.1f, 0.0f);
    ExpectInPicture("squirrel", SquirrelMiddle());
    ExpectInPicture("nest", house.nestObj->transform().position() + up);
    ExpectInPicture("child", child.transform().position() + up);
    ExpectInPicture("mate", house.wifeObj->transform().position() + up * 2.0f);
    // The child is big enough to be made out: its body spans more than a few pixels.
    float length = 0.45f * child.transform().localScale().x;
    glm::vec3 tip = child.transform().position() + glm::vec3(length, 0.0f, 0.0f);
    float pixels = glm::length(glm::vec2(OnScreen(tip) - OnScreen(child.transform().position())) *
                               glm::vec2(kWidth, kHeight));
    EXPECT_GT(pixels, 25.0f);
    // The mate stands aside: the line from the camera to the squirrel passes clear of it.
    glm::vec3 eye = camera().transform().position(), middle = SquirrelMiddle();
    glm::vec3 mate = house.wifeObj->transform().position() + up * 2.0f;
    float t = glm::clamp(glm::dot(mate - eye, middle - eye) / glm::dot(middle - eye, middle - eye),
                         0.0f, 1.0f);
    EXPECT_GT(glm::length(eye + (middle - eye) * t - mate), 0.4f);
    Restart();
  }
}

TEST_F(HollowRoomTest, ASleepCurlsTheSquirrelUpUntilItsScreenLifts) {
  LoadScene("Main");
  House& house = *player().houses.front();
  PlayerScript& script = *player().playerScript;
  script.curTargetHouse = &house;
  script.EnterHouseButton();
  Frames(10);
  auto* pose = script.GetComponent<platform::Animator>();
  ASSERT_NE(pose, nullptr);
  EXPECT_NE(pose->currentState(), "sleep");
  script.SleepButton();
  Frames(30);
  EXPECT_EQ(pose->currentState(), "sleep");
  Frames(30);
  EXPECT_EQ(pose->currentState(), "sleep") << "it stays curled up, it does not flicker";
  WindowGame& hud = *Managers::windowManager->windowGame;
  for (int i = 0; i < 60 * 10 && hud.blockScreenOn; ++i)
    Frames(1);
  ASSERT_FALSE(hud.blockScreenOn);
  Frames(5);
  EXPECT_NE(pose->currentState(), "sleep");
}

}  // namespace

}  // namespace acorn::testing
