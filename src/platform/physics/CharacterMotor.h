#pragma once

#include <cmath>
#include <cstdint>

#include "platform/physics/PhysicsWorld.h"

namespace platform {

// Which sides of the capsule touched something during a move.
enum CollisionFlags : uint32_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

// A capsule moved by displacements with collide-and-slide. Its axis is the object's up axis,
// whatever that is: a squirrel turned onto a trunk walks up the trunk, and "below" means
// toward the trunk. The world body it moves must be a y-axis capsule of the same size (the
// CharacterController component keeps them matched).
class CharacterMotor {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  glm::vec3 center{0.0f};    // capsule centre in the object's frame
  float skinWidth = 0.08f;   // gap kept to every surface
  float slopeLimit = 45.0f;  // steepest walkable surface, degrees from the up axis
  float stepOffset = 0.3f;   // highest ledge climbed without jumping

  // Moves the object at `position` / `rotation` by `displacement`; returns the new position
  // and places the world body there.
  glm::vec3 Move(PhysicsWorld& world, ColliderId body, const glm::vec3& position,
                 const glm::quat& rotation, const glm::vec3& displacement, uint32_t layerMask);

  uint32_t flags() const { return flags_; }
  bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }

 private:
  enum class Pass { Across, Up, Down };

  struct Context {
    PhysicsWorld& world;
    ColliderId body;
    glm::quat rotation;
    glm::vec3 up;
    uint32_t mask;
  };

  glm::vec3 Depenetrate(const Context& c, glm::vec3 centre) const;
  float Climb(const Context& c, glm::vec3& centre, float distance);
  bool Slide(const Context& c, glm::vec3& centre, glm::vec3 move, Pass pass);
  void SnapDown(const Context& c, glm::vec3& centre, float fall);
  uint32_t Classify(const Context& c, const glm::vec3& centre, const glm::vec3& point,
                    const glm::vec3& normal) const;
  bool Walkable(const Context& c, const glm::vec3& normal) const;

  uint32_t flags_ = kCollidedNone;
  // Where the last move left the body, to skip the overlap test when nothing changed.
  glm::vec3 lastEnd_{NAN};
  glm::quat lastRotation_{1, 0, 0, 0};
  glm::vec3 lastShape_{0.0f};
};

}  // namespace platform
