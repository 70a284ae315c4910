#pragma once

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"

namespace platform {

// The capsule that carries a walking, climbing body. Its axis is the object's up axis, so a
// body turned onto a trunk moves along the trunk. Move slides along what it hits and reports
// which sides touched; isGrounded is "something was below during the last move".
class CharacterController : public Collider {
 public:
  CharacterController() = default;
  CharacterController(float radius, float height) {
    motor_.radius = radius;
    motor_.height = height;
  }

  // Moves the object by `displacement` (world units) and returns the CollisionFlags bits.
  uint32_t Move(const glm::vec3& displacement);
  uint32_t collisionFlags() const { return motor_.flags(); }
  bool isGrounded() const { return motor_.isGrounded(); }
  // Displacement of the last move per second of the step it ran in.
  const glm::vec3& velocity() const { return velocity_; }

  float radius() const { return motor_.radius; }
  float height() const { return motor_.height; }
  const glm::vec3& center() const { return motor_.center; }
  float skinWidth() const { return motor_.skinWidth; }
  float slopeLimit() const { return motor_.slopeLimit; }
  float stepOffset() const { return motor_.stepOffset; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetCenter(const glm::vec3& center);
  void SetSkinWidth(float width) { motor_.skinWidth = width; }
  void SetSlopeLimit(float degrees) { motor_.slopeLimit = degrees; }
  void SetStepOffset(float offset) { motor_.stepOffset = offset; }

 protected:
  ShapeDesc Describe() const override;
  bool MovesItself() const override { return true; }

 private:
  CharacterMotor motor_;
  glm::vec3 velocity_{0.0f};
};

}  // namespace platform
