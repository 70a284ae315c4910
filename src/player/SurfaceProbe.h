#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/PhysicsTypes.h"

namespace platform {
class PhysicsSystem;
}

namespace acorn {

// The rays the squirrel feels its footing with: the ground (layer 8) and climbable trunks
// (layer 14) are the only surfaces it can stand on.
class SurfaceProbe {
 public:
  static constexpr uint32_t kFootingMask =
      platform::LayerBit(platform::layers::kGround) | platform::LayerBit(platform::layers::kTrunks);

  static bool IsFooting(int layer) {
    return layer == platform::layers::kGround || layer == platform::layers::kTrunks;
  }

  // The nearest standing surface along the ray, if any. Trigger zones are never footing.
  static bool Footing(const platform::PhysicsSystem& physics, const glm::vec3& origin,
                      const glm::vec3& direction, float length, platform::RayHit& hit);

  // Angle in degrees between two directions; 0 when either is (nearly) zero.
  static float Angle(const glm::vec3& a, const glm::vec3& b);

  // Equality as the game's vectors compare: closer than 1e-5.
  static bool Same(const glm::vec3& a, const glm::vec3& b);
};

}  // namespace acorn
