/*
 * Casts the footing rays and compares directions with tolerance for near-zero vectors and
 * rounding.
 */
#include "player/SurfaceProbe.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/PhysicsSystem.h"

namespace acorn {

bool SurfaceProbe::Footing(const platform::PhysicsSystem& physics, const glm::vec3& origin,
                           const glm::vec3& direction, float length, platform::RayHit& hit) {
  return physics.Raycast(origin, direction, length, hit, kFootingMask,
                         platform::QueryTriggers::Ignore);
}

float SurfaceProbe::Angle(const glm::vec3& a, const glm::vec3& b) {
  float la = glm::length(a);
  float lb = glm::length(b);
  if (la < 1e-15f || lb < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

bool SurfaceProbe::Same(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  // The distance is compared squared, so 1e-10 here means 1e-5 apart, without a square root.
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace acorn
