/*
 * Poses the body from the animator's state by writing a fresh local position and rotation whenever
 * it runs, so only the gait phase carries over from one frame to the next. The branches are
 * ordered: dying, attacking and being hurt win over walking, and walking wins over breathing.
 */
#include "creatures/CreatureMotion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace acorn {

namespace {

constexpr float kPi = 3.14159265f;

glm::quat Axis(float radians, const glm::vec3& axis) {
  return glm::angleAxis(radians, axis);
}

}  // namespace

void CreatureMotion::LateUpdate() {
  platform::Animator* a = animator.get();
  if (!a || !a->enabled()) return;
  float dt = world().clock().deltaTime;
  const std::string& state = a->currentState();
  float t = std::min(a->normalizedTime(), 1.0f);
  // "speed" is the walking speed / 3: strides about a body length long.
  float speed = a->GetFloat("speed") * 3.0f;
  // One turn of the phase covers 0.6 body lengths: at size 1 and speed 3 it makes 5 turns a
  // second. The floor of 0.1 keeps a zero size from dividing by zero.
  phase_ += dt * speed / std::max(size * 0.6f, 0.1f) * 2.0f * kPi;
  if (phase_ > 1000.0f) phase_ = std::fmod(phase_, 2.0f * kPi);

  glm::vec3 at(0.0f);
  glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 side(0, 0, 1), pitch(1, 0, 0), yaw(0, 1, 0);
  if (state == "die") {
    // Over onto its side and a little down.
    float k = std::min(t * 2.0f, 1.0f);
    turn = Axis(k * kPi * 0.5f, side);
    at.y = -0.05f * size * k;
  } else if (state == "attack") {
    float k = std::sin(t * kPi);
    at.z = 0.25f * size * k;
    turn = Axis(0.25f * k, pitch);
  } else if (state == "damage") {
    float k = std::sin(t * kPi);
    at.z = -0.12f * size * k;
    turn = Axis(-0.3f * k, pitch);
  } else if (speed > 0.05f) {
    float amount = std::min(speed / 3.0f, 1.5f);
    if (serpent) {
      turn = Axis(0.18f * std::sin(phase_) * amount, yaw);
    } else {
      at.y = 0.04f * size * std::abs(std::sin(phase_)) * amount;
      turn = Axis(0.06f * std::sin(phase_ * 2.0f) * amount, pitch);
    }
  } else {
    // Uses the unclamped time, because t stays at 1 after the first cycle and would freeze the
    // breath.
    at.y = 0.006f * size * std::sin(a->normalizedTime() * 2.0f * kPi);
  }
  transform().SetLocalPosition(at);
  transform().SetLocalRotation(turn);
}

}  // namespace acorn
