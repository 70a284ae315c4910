#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/PhysicsTypes.h"

namespace platform {
class Camera;
class Collider;
class GameObject;
class Material;
class World;
}  // namespace platform

namespace acorn {

class PlayerScript;

// What stands between the follow camera and the squirrel: the share of points on the squirrel's
// body the camera shows, and the tests the camera itself uses to keep it shown.
class CameraView {
 public:
  // What can hide the squirrel: the ground (with rocks and house walls), bark, leaves, animals.
  static constexpr uint32_t kBlockingMask = platform::LayerBit(platform::layers::kGround) |
                                            platform::LayerBit(platform::layers::kTrunks) |
                                            platform::LayerBit(platform::layers::kCrowns) |
                                            platform::LayerBit(platform::layers::kCreatures);
  // How many points of the body are looked at.
  static constexpr int kSamplePoints = 32;

  // The share (0 to 1) of the body's sample points inside the camera's view with nothing drawn
  // and solid between them and the camera. A camera inside a trunk, a wall or an animal sees
  // none of them.
  static float PlayerVisible(platform::World& world, const platform::Camera& camera,
                             const PlayerScript& player);

  // Points spread over the squirrel's drawn body, in the world.
  static void BodyPoints(const PlayerScript& player, std::vector<glm::vec3>& out);

  // Something solid and drawn lies on the segment from `eye` to `point`, whichever side of it
  // the segment starts: a ray that starts inside a shape misses that shape, so the segment is
  // tried both ways.
  static bool Blocked(platform::World& world, const glm::vec3& eye, const glm::vec3& point,
                      const PlayerScript& player, std::vector<platform::RayHit>& scratch);

  // The camera sits inside something solid or drawn (bark, a wall, an animal, uncleared leaves).
  static bool EyeInside(platform::World& world, const glm::vec3& eye, const PlayerScript& player);

  // A crown whose leaves are all dropped by the camera no longer hides anything.
  static bool CrownCleared(const platform::GameObject& crown);

  // The point lies inside the see-through capsule of the leaves' material, where none is drawn.
  static bool InsideClearing(const platform::Material& leaves, const glm::vec3& point);
  // The whole segment from a to b lies inside the crown's see-through capsule: no leaf of it
  // is drawn there.
  static bool LeavesCleared(const platform::GameObject& crown, const glm::vec3& a,
                            const glm::vec3& b);
  static constexpr float kClearingStep = 0.05f;
};

}  // namespace acorn
