#include "platform/physics/CharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

uint32_t CharacterController::Move(const glm::vec3& displacement) {
  PhysicsSystem* system = this->system();
  // A switched-off controller does not move.
  if (!system || !body().Valid() || !isActiveAndEnabled()) return kCollidedNone;
  Transform& t = transform();
  glm::vec3 from = t.position();
  PhysicsWorld& physics = system->physics();
  glm::vec3 to =
      motor_.Move(physics, body(), from, t.rotation(), displacement, physics.LayerMask(layer()));
  t.SetPosition(to);
  float dt = world().clock().deltaTime;
  velocity_ = dt > 0.0f ? (to - from) / dt : glm::vec3(0.0f);
  return motor_.flags();
}

void CharacterController::SetRadius(float radius) {
  motor_.radius = radius;
  Reshape();
}
void CharacterController::SetHeight(float height) {
  motor_.height = height;
  Reshape();
}
void CharacterController::SetCenter(const glm::vec3& center) {
  motor_.center = center;
  Reshape();
}

// The capsule keeps the size it is given: the motor works in world units along the body's up.
ShapeDesc CharacterController::Describe() const {
  ShapeDesc d;
  d.type = ShapeType::Capsule;
  d.axis = 1;
  d.radius = motor_.radius;
  d.height = std::max(motor_.height, 2.0f * motor_.radius);
  d.center = motor_.center;
  return d;
}

}  // namespace platform
