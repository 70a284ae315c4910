// The follow camera in the real forest: inside a hollow, whichever way the squirrel turns, the
// camera sees the squirrel with no wall between them and stays out of the squirrel.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "player/PlayerScript.h"
#include "player/SurfaceProbe.h"
#include "world/House.h"
#include "world/ZoneLink.h"

namespace acorn::testing {

class FollowCameraForest : public GameFixture {};

TEST_F(FollowCameraForest, InsideAHollowTheCameraSeesTheSquirrelAndStaysOutOfIt) {
  LoadScene("Main");
  ASSERT_FALSE(player().houses.empty());
  House& house = *player().houses.front();
  PlayerScript& script = *player().playerScript;
  script.curTargetHouse = &house;
  script.EnterHouseButton();
  ASSERT_TRUE(player().insideHouse);
  platform::Camera* camera = platform::Camera::main(*world);
  ASSERT_NE(camera, nullptr);
  platform::GameObject& squirrel = *player().squirrel;
  auto& physics = platform::PhysicsSystem::Of(*world);
  std::vector<platform::RayHit> hits;
  constexpr float kInnerRadius = 1.2f, kOuterRadius = 1.7f;  // the hollow's room and bark
  for (float heading : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}) {
    SCOPED_TRACE(heading);
    squirrel.transform().SetRotation(platform::AngleAxis(heading, {0, 1, 0}));
    for (int frame = 0; frame < 45; ++frame) {
      Frames(1);
      glm::vec3 eye = camera->transform().position();
      glm::vec3 middle = script.center->transform().position();
      ASSERT_GE(glm::length(eye - middle), 0.6f - 1e-3f) << "frame " << frame;
      // Settled after the turn, nothing solid stands between the camera and the squirrel.
      if (frame < 30) continue;
      // Never inside the hollow's wall: in the room, or outside the bark looking in at the door.
      glm::vec3 axis = house.transform().position();
      float fromAxis = glm::length(glm::vec2(eye.x - axis.x, eye.z - axis.z));
      EXPECT_TRUE(fromAxis < kInnerRadius || fromAxis > kOuterRadius)
          << fromAxis << " m from the axis, frame " << frame;
      glm::vec3 toEye = eye - middle;
      physics.RaycastAll(middle, toEye, glm::length(toEye), hits, SurfaceProbe::kFootingMask,
                         platform::QueryTriggers::Ignore);
      for (const platform::RayHit& hit : hits) {
        platform::Collider* c = physics.ColliderOf(hit);
        const platform::GameObject* o = c ? &c->gameObject() : nullptr;
        while (o && o != &squirrel)
          o = o->parent();
        bool own = o == &squirrel;
        EXPECT_TRUE(own) << "a wall between at " << hit.distance << " m, frame " << frame;
      }
    }
  }
}

}  // namespace acorn::testing
