#include "platform/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kMaxSlides = 4;
constexpr float kMinMove = 1e-5f;
}  // namespace

glm::vec3 CharacterMotor::Move(PhysicsWorld& world, ColliderId body, const glm::vec3& position,
                               const glm::quat& rotation, const glm::vec3& displacement,
                               uint32_t layerMask) {
  flags_ = kCollidedNone;
  Context c{world, body, rotation, glm::normalize(rotation * glm::vec3(0, 1, 0)), layerMask};
  glm::vec3 centre = position + rotation * center;
  // A body left where the last move put it, unturned, is known to be clear.
  bool settled = position == lastEnd_ && rotation == lastRotation_ &&
                 lastShape_ == glm::vec3(radius, height, skinWidth);
  if (!settled) centre = Depenetrate(c, centre);

  float rise = glm::dot(displacement, c.up);
  glm::vec3 across = displacement - rise * c.up;
  bool walking = stepOffset > 0.0f && glm::length(across) > kMinMove;
  glm::vec3 start = centre;
  bool blocked = Slide(c, centre, across, Pass::Across);
  if (walking && blocked) {
    // Something stood in the way: try again stepped up, so a low ledge is walked onto, then
    // come back down by the same amount.
    centre = start;
    flags_ = kCollidedNone;
    float climbed = Climb(c, centre, stepOffset);
    Slide(c, centre, across, Pass::Across);
    float vertical = rise - climbed;
    Slide(c, centre, vertical * c.up, vertical > 0.0f ? Pass::Up : Pass::Down);
  } else if (walking && rise <= 0.0f) {
    SnapDown(c, centre, -rise);
  } else {
    Slide(c, centre, rise * c.up, rise > 0.0f ? Pass::Up : Pass::Down);
  }

  glm::vec3 result = centre - rotation * center;
  world.SetPose(body, result, rotation);
  lastEnd_ = result;
  lastRotation_ = rotation;
  lastShape_ = glm::vec3(radius, height, skinWidth);
  return result;
}

// Walking down a slope or off a low ledge keeps the feet on the ground: the body falls by
// `fall` and, when walkable ground lies within the step offset beyond that, lands on it.
void CharacterMotor::SnapDown(const Context& c, glm::vec3& centre, float fall) {
  SweepHit hit;
  float reach = fall + stepOffset;
  if (!c.world.SweepBody(c.body, centre, c.rotation, -c.up, reach + skinWidth, c.mask, hit)) {
    centre -= c.up * fall;
    return;
  }
  if (!Walkable(c, hit.normal)) {
    Slide(c, centre, -c.up * fall, Pass::Down);
    return;
  }
  centre -= c.up * std::min(hit.distance - skinWidth, reach);
  flags_ |= Classify(c, centre, hit.point, hit.normal);
}

// The sweeps cannot start inside a surface; a body that turned into a trunk is pushed out.
glm::vec3 CharacterMotor::Depenetrate(const Context& c, glm::vec3 centre) const {
  for (int i = 0; i < 3; ++i) {
    glm::vec3 push = c.world.Penetration(c.body, centre, c.rotation, c.mask);
    if (glm::dot(push, push) < kMinMove * kMinMove) break;
    centre += push;
  }
  return centre;
}

float CharacterMotor::Climb(const Context& c, glm::vec3& centre, float distance) {
  SweepHit hit;
  float travel = distance;
  if (c.world.SweepBody(c.body, centre, c.rotation, c.up, distance + skinWidth, c.mask, hit)) {
    travel = std::max(hit.distance - skinWidth, 0.0f);
    flags_ |= kCollidedAbove;
  }
  centre += c.up * travel;
  return travel;
}

// Returns true when a surface too steep to walk on stopped part of the move.
bool CharacterMotor::Slide(const Context& c, glm::vec3& centre, glm::vec3 move, Pass pass) {
  const glm::vec3 wanted = move;
  bool blocked = false;
  for (int i = 0; i < kMaxSlides; ++i) {
    float dist = glm::length(move);
    if (dist < kMinMove) return blocked;
    glm::vec3 dir = move / dist;
    SweepHit hit;
    if (!c.world.SweepBody(c.body, centre, c.rotation, dir, dist + skinWidth, c.mask, hit)) {
      centre += move;
      return blocked;
    }
    glm::vec3 normal = hit.normal;
    bool walkable = Walkable(c, normal);
    if (pass == Pass::Down && walkable) {
      // Landed. Ground nearer than the skin (after sliding over an edge) pushes the feet back.
      centre += dir * std::min(hit.distance - skinWidth, dist);
      flags_ |= Classify(c, centre, hit.point, hit.normal);
      return blocked;
    }
    float travel = std::clamp(hit.distance - skinWidth, 0.0f, dist);
    centre += dir * travel;
    flags_ |= Classify(c, centre, hit.point, hit.normal);
    move = dir * (dist - travel);
    if (pass == Pass::Across && !walkable) {
      blocked = blocked || dist - travel > kMinMove;
      // A wall or a too steep slope: slide along it without climbing it.
      glm::vec3 flat = normal - glm::dot(normal, c.up) * c.up;
      if (glm::dot(flat, flat) > 1e-8f) normal = glm::normalize(flat);
    }
    move -= glm::dot(move, normal) * normal;
    if (glm::dot(move, wanted) <= 0.0f) return blocked;  // never turn back against the wish
  }
  return blocked;
}

uint32_t CharacterMotor::Classify(const Context& c, const glm::vec3& centre, const glm::vec3& point,
                                  const glm::vec3& normal) const {
  float halfSegment = std::max(height * 0.5f - radius, 0.0f);
  float along = glm::dot(point - centre, c.up);
  if (along <= -halfSegment && glm::dot(normal, c.up) > 1e-3f) return kCollidedBelow;
  if (along >= halfSegment && glm::dot(normal, c.up) < -1e-3f) return kCollidedAbove;
  return kCollidedSides;
}

bool CharacterMotor::Walkable(const Context& c, const glm::vec3& normal) const {
  return glm::dot(normal, c.up) >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

}  // namespace platform
