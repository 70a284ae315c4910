/*
 * Each Correction call rebuilds calcNormal from the probe rays, then turns the body toward it by
 * at most one small pitch and one small roll. The rays use the lengths stored by MeasureProbes, so
 * that must run first, and again if the probe points move relative to the center. Without a center
 * nothing is measured or turned.
 */
#include "player/RotationCorrector.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/SurfaceProbe.h"

namespace acorn {

namespace {
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr float kSupportLength = 2.0f;
}  // namespace

void RotationCorrector::Start() {
  MeasureProbes();
}

void RotationCorrector::MeasureProbes() {
  magnitudes.clear();
  if (!center) return;
  glm::vec3 origin = center->transform().position();
  // An empty probe still gets an entry, so magnitudes keeps the same indices as steps.
  for (const auto& probe : steps)
    magnitudes.push_back(probe ? glm::length(probe->transform().position() - origin) : 0.0f);
}

bool RotationCorrector::HasSupport(const glm::vec3& origin, const glm::vec3& down) const {
  platform::RayHit hit;
  return SurfaceProbe::Footing(platform::PhysicsSystem::Of(world()), origin, down, kSupportLength,
                               hit);
}

void RotationCorrector::GatherNormals(const glm::vec3& origin) {
  const platform::PhysicsSystem& physics = platform::PhysicsSystem::Of(world());
  for (size_t j = 0; j < steps.size() && j < magnitudes.size(); ++j) {
    if (!steps[j]) continue;
    glm::vec3 toward = steps[j]->transform().position() - origin;
    platform::RayHit hit;
    if (SurfaceProbe::Footing(physics, origin, toward, magnitudes[j], hit))
      calcNormal += hit.normal;
  }
}

float RotationCorrector::TryTurn(const glm::vec3& localAxis, float s, float angle) {
  platform::Transform& t = transform();
  const glm::quat before = t.rotation();
  for (float sign : {1.0f, -1.0f}) {
    t.Rotate(localAxis, sign * s, platform::Space::Self);
    float now = SurfaceProbe::Angle(calcNormal, t.up());
    if (now < angle && SurfaceProbe::Angle(t.up(), kWorldUp) < rotateLimit) return now;
    // Undoing the failed turn makes -s start from the original pose, and leaves the body unturned
    // if both signs fail.
    t.SetRotation(before);
  }
  return angle;
}

void RotationCorrector::Correction() {
  if (!center) return;
  calcNormal = glm::vec3(0.0f);
  platform::Transform& t = transform();
  glm::vec3 origin = center->transform().position();
  // With support but no probe hits, calcNormal stays zero, Angle gives 0 and the body keeps its
  // tilt.
  bool support = HasSupport(origin, -t.up());
  GatherNormals(origin);
  // In the open air with nothing under the body it turns back upright.
  if (!support && calcNormal == glm::vec3(0.0f)) calcNormal = kWorldUp;

  float b = SurfaceProbe::Angle(calcNormal, t.up());
  if (!SurfaceProbe::Same(calcNormal, kWorldUp)) correctionPause = false;
  if (b > 1.0f && !correctionPause) {
    // The step shrinks as the body aligns: 32 degrees left gives 2, while 3 left gives 0.3 rather
    // than 0.1875.
    float s = std::max(b / 16.0f, 0.3f);
    float a = TryTurn({1.0f, 0.0f, 0.0f}, s, b);  // pitch about the body's right axis
    b = TryTurn({0.0f, 0.0f, 1.0f}, s, a);        // roll about its forward axis
  }
  if (b <= 1.0f && SurfaceProbe::Same(calcNormal, kWorldUp)) correctionPause = true;
}

}  // namespace acorn
