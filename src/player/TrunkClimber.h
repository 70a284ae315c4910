#pragma once

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"

namespace platform {
class CylinderCollider;
class PhysicsSystem;
class Transform;
}  // namespace platform

namespace acorn {

// Running up a trunk. A squirrel that pushes forward against a climbable trunk takes hold of
// its bark at once: from then on its paws stay on the trunk's round side, its back faces out
// from the axis, and its heading turns with the bark, so it runs straight up (or the way the
// player steers) without sliding round, slipping down a slope or drifting off. It stops below
// the top of the trunk, lets go at the foot when it backs down to the ground, and a jump takes
// it off.
class TrunkClimber {
 public:
  struct Settings {
    float reach = 0.1f;         // how close to the bark the body must be to take hold
    float skin = 0.02f;         // the gap kept between the paws and the bark
    float topMargin = 0.4f;     // the highest hold, below the top of the trunk
    float startHeight = 0.25f;  // how far up the bark the first hold is above the ground
    float maxApproach = 85.0f;  // degrees between the heading and the trunk that still climb
  };

  Settings settings;

  bool holding() const { return trunk_.get() != nullptr; }

  // Takes hold of a trunk the body touches while it pushes forward; true when it did.
  bool TryHold(const platform::PhysicsSystem& physics, platform::Transform& body, float bodyRadius);
  // One step along the bark by `distance` (negative: backing down). False when the hold ended:
  // the trunk is gone or the squirrel backed down to the ground, where it stands upright.
  bool Step(const platform::PhysicsSystem& physics, platform::Transform& body, float distance,
            float bodyRadius);
  void Release() { trunk_ = nullptr; }

 private:
  struct Axis {
    glm::vec3 foot{0.0f};  // bottom of the trunk's column
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float height = 0.0f;
    float radius = 0.0f;
  };

  static bool AxisOf(const platform::CylinderCollider& trunk, Axis& axis);
  // Puts the paws on the bark at `height` up the axis, on the side toward `around`, with the
  // heading kept as close to `heading` as the bark allows.
  void Place(platform::Transform& body, const Axis& axis, float height, const glm::vec3& around,
             const glm::vec3& heading) const;
  static float GroundBelow(const platform::PhysicsSystem& physics, const glm::vec3& at);

  platform::Ref<platform::CylinderCollider> trunk_;
};

}  // namespace acorn
