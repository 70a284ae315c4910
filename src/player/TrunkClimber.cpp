/*
 * Holds a body against the side of a cylinder and moves it along that surface. TryHold searches
 * the trunks around the body, keeps the first one that is near enough and faced, and snaps the
 * body onto it; Step then moves the body once per call until the hold ends. The kept trunk is the
 * only state between calls: the axis is rebuilt from the collider, and position and heading are
 * read back from the body. Both methods set the climbing pose through Place.
 */
#include "player/TrunkClimber.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace acorn {

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Removes the part of v that runs along up, which must have unit length: (3, 4, 0) against (0, 1,
// 0) gives (3, 0, 0).
glm::vec3 Flat(const glm::vec3& v, const glm::vec3& up) {
  return v - up * glm::dot(v, up);
}

glm::vec3 NormalizedOr(const glm::vec3& v, const glm::vec3& fallback) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : fallback;
}

}  // namespace

// Accepts direction 1 only, because the axis is taken from the transform's up vector. The x scale
// serves radius and height alike, so the sizes hold for a uniformly scaled trunk.
bool TrunkClimber::AxisOf(const platform::CylinderCollider& trunk, Axis& axis) {
  const platform::Transform& t = trunk.transform();
  float scale = t.lossyScale().x;
  if (trunk.direction() != 1 || scale <= 0.0f) return false;
  axis.up = t.up();
  axis.radius = trunk.radius() * scale;
  axis.height = trunk.height() * scale;
  glm::vec3 centre = t.TransformPoint(trunk.center());
  axis.foot = centre - axis.up * (axis.height * 0.5f);
  return axis.radius > 0.0f && axis.height > 0.0f;
}

// The ray starts 1 above the point and is 3 long, so it finds ground from 1 above to 2 below. A
// miss returns a height so low that Step's letting-go test can't pass.
float TrunkClimber::GroundBelow(const platform::PhysicsSystem& physics, const glm::vec3& at) {
  platform::RayHit hit;
  if (physics.Raycast(at + kWorldUp * 1.0f, -kWorldUp, 3.0f, hit,
                      platform::LayerBit(platform::layers::kGround),
                      platform::QueryTriggers::Ignore))
    return hit.point.y;
  return -1e9f;
}

void TrunkClimber::Place(platform::Transform& body, const Axis& axis, float height,
                         const glm::vec3& around, const glm::vec3& heading) const {
  glm::vec3 out = NormalizedOr(Flat(around, axis.up), glm::vec3(1, 0, 0));
  // A heading that points straight at or away from the axis has nothing left along the bark, so it
  // becomes straight up.
  glm::vec3 forward = NormalizedOr(Flat(heading, out), axis.up);
  glm::vec3 paws = axis.foot + axis.up * height + out * (axis.radius + settings.skin);
  body.SetPositionAndRotation(paws, platform::LookRotation(forward, out));
}

bool TrunkClimber::TryHold(const platform::PhysicsSystem& physics, platform::Transform& body,
                           float bodyRadius) {
  glm::vec3 at = body.position();
  float box = bodyRadius + settings.reach + 0.3f;
  std::vector<platform::Collider*> found;
  physics.OverlapBox(at + kWorldUp * bodyRadius, glm::vec3(box), glm::quat(1, 0, 0, 0), found,
                     platform::LayerBit(platform::layers::kTrunks),
                     platform::QueryTriggers::Ignore);
  // The zero fallback marks a body that faces straight up or down; it has no level heading to
  // judge an approach by.
  glm::vec3 heading = NormalizedOr(Flat(body.forward(), kWorldUp), glm::vec3(0));
  if (heading == glm::vec3(0)) return false;
  for (platform::Collider* c : found) {
    auto* trunk = dynamic_cast<platform::CylinderCollider*>(c);
    Axis axis;
    if (!trunk || !AxisOf(*trunk, axis)) continue;
    glm::vec3 fromAxis = Flat(at - axis.foot, axis.up);
    // Measured from surface to surface: 0.85 from the axis, with a trunk of 0.5 and a body of 0.3,
    // leaves 0.05, within the default reach. An overlap gives a negative gap and passes.
    float gap = glm::length(fromAxis) - axis.radius - bodyRadius;
    if (gap > settings.reach) continue;
    // A body exactly on the axis counts as facing the trunk. At the default 85 degrees the cosine
    // is about 0.087, so even a glancing approach takes hold.
    glm::vec3 toAxis = NormalizedOr(-fromAxis, heading);
    if (glm::dot(heading, toAxis) < std::cos(glm::radians(settings.maxApproach))) continue;
    float height = std::clamp(glm::dot(at - axis.foot, axis.up) + settings.startHeight, 0.0f,
                              axis.height - settings.topMargin);
    trunk_ = trunk;
    // Straight up the bark, whichever way it came.
    Place(body, axis, height, fromAxis, axis.up);
    return true;
  }
  return false;
}

bool TrunkClimber::Step(const platform::PhysicsSystem& physics, platform::Transform& body,
                        float distance, float bodyRadius) {
  platform::CylinderCollider* trunk = trunk_.get();
  Axis axis;
  if (!trunk || !trunk->enabled() || !AxisOf(*trunk, axis)) {
    Release();
    return false;
  }
  glm::vec3 heading = body.forward();
  // The move follows a straight line and so leaves the round bark a little; Place brings it back
  // to the radius and turns the old heading to fit the new side.
  glm::vec3 next = body.position() + heading * distance;
  float height = glm::dot(next - axis.foot, axis.up);
  glm::vec3 around = next - axis.foot;
  // Backing down onto the ground: it lets go and stands beside the trunk.
  glm::vec3 out = NormalizedOr(Flat(around, axis.up), glm::vec3(1, 0, 0));
  glm::vec3 beside = axis.foot + axis.up * height + out * (axis.radius + bodyRadius + 0.05f);
  float ground = GroundBelow(physics, beside);
  // Only a backward step lets go, and only below half of startHeight (0.125 by default), so a
  // fresh hold isn't dropped at once.
  if (distance < 0.0f && axis.foot.y + height <= ground + settings.startHeight * 0.5f) {
    Release();
    // Backing straight down an upright trunk leaves no level heading, so the body then faces away
    // from the trunk.
    glm::vec3 away = NormalizedOr(Flat(heading, kWorldUp), out);
    body.SetPositionAndRotation({beside.x, ground, beside.z}, platform::LookRotation(away));
    return false;
  }
  height = std::clamp(height, 0.0f, axis.height - settings.topMargin);
  Place(body, axis, height, around, heading);
  return true;
}

}  // namespace acorn
