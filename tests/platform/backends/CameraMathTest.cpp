#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/sdl_gl/CameraMath.h"
#include "platform/backends/sdl_gl/TestScene.h"
#include "platform/core/Transform.h"

using namespace platform;

// The camera looks along +z with +x to its right and +y up: points land on the matching side of
// the screen (y counted from the top), and the depth is the distance in front.
TEST(CameraMath, WorldToScreenKeepsTheLeftHandedAxesUnmirrored) {
  CameraView camera;
  camera.position = {0, 0, -10};
  struct Case {
    glm::vec3 world;
    float x, y, z;  // expected, -1 where only a side is checked
  };
  const int w = 1280, h = 720;
  glm::vec3 centre = WorldToScreen(camera, w, h, {0, 0, 0});
  EXPECT_NEAR(centre.x, w / 2.0f, 1e-3);
  EXPECT_NEAR(centre.y, h / 2.0f, 1e-3);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4);
  glm::vec3 right = WorldToScreen(camera, w, h, {1, 0, 0});
  glm::vec3 up = WorldToScreen(camera, w, h, {0, 1, 0});
  glm::vec3 behind = WorldToScreen(camera, w, h, {0, 0, -20});
  EXPECT_GT(right.x, centre.x);
  EXPECT_LT(up.y, centre.y);
  EXPECT_LT(behind.z, 0.0f);

  // Turned to look along +x, the world's -z is on the camera's right.
  camera.position = {0, 0, 0};
  camera.rotation = LookRotation({1, 0, 0});
  EXPECT_GT(WorldToScreen(camera, w, h, {10, 0, -1}).x, w / 2.0f);
  // Vertical field of view: a point at the top edge of a 90 degree view.
  camera.rotation = glm::quat(1, 0, 0, 0);
  camera.fieldOfViewY = 90.0f;
  EXPECT_NEAR(WorldToScreen(camera, w, h, {0, 5, 5}).y, 0.0f, 1e-2);
}

TEST(CameraMath, CullDistanceSpheresAndFrustum) {
  CameraView camera;
  camera.farClip = 300;
  EXPECT_FLOAT_EQ(EffectiveCullDistance(camera, 0, false), 300);
  EXPECT_FLOAT_EQ(EffectiveCullDistance(camera, 0, true), 300) << "no scenery distance: the view";
  camera.viewDistance = 80;
  // The scenery distance (the view-distance setting) reaches only scenery, never beyond the
  // view; everything else keeps its own reach or the view's.
  camera.sceneryDistance = 60;
  struct Reach {
    float itemDistance;
    bool scenery;
    float reach;
  };
  for (const Reach& r : {Reach{0, false, 80}, Reach{20, false, 20}, Reach{0, true, 60},
                         Reach{20, true, 60}, Reach{100, false, 100}}) {
    EXPECT_FLOAT_EQ(EffectiveCullDistance(camera, r.itemDistance, r.scenery), r.reach)
        << r.itemDistance << (r.scenery ? " scenery" : "");
  }
  camera.sceneryDistance = 120;
  EXPECT_FLOAT_EQ(EffectiveCullDistance(camera, 0, true), 80);

  const glm::vec4 c[6] = {glm::vec4(1), glm::vec4(1), glm::vec4(1),
                          glm::vec4(1), glm::vec4(1), glm::vec4(1)};
  Sphere local = BoundingSphere(MakeBox({2, 2, 2}, c));
  EXPECT_NEAR(local.radius, std::sqrt(3.0f), 1e-5);
  Sphere world = TransformSphere(
      local, glm::scale(glm::translate(glm::mat4(1), {0, 0, 10}), glm::vec3(1, 3, 1)));
  EXPECT_NEAR(world.center.z, 10, 1e-5);
  EXPECT_NEAR(world.radius, 3 * std::sqrt(3.0f), 1e-4);

  glm::mat4 vp = ProjectionMatrix(camera, 16.0f / 9) * ViewMatrix(camera);
  struct Case {
    glm::vec3 center;
    float radius, reach;
    bool visible;
  };
  for (const Case& k : {Case{{0, 0, 10}, 1, 100, true}, Case{{0, 0, -10}, 1, 100, false},
                        Case{{0, 0, -0.5f}, 1, 100, true},  // reaches in front of the camera
                        Case{{200, 0, 10}, 1, 1000, false}, Case{{0, 0, 50}, 1, 40, false},
                        Case{{0, 0, 50}, 15, 40, true}}) {
    EXPECT_EQ(SphereVisible(vp, camera.position, {k.center, k.radius}, k.reach), k.visible)
        << k.center.x << "," << k.center.y << "," << k.center.z << " r " << k.radius;
  }
}
