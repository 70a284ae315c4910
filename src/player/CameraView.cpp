/*
 * Measures how much of the squirrel the camera shows. PlayerVisible() samples vertices of the
 * drawn body, gives up at once if the eye sits inside something, then counts the samples that are
 * on screen and not blocked. Blocking is decided by physics rays and overlaps, which know nothing
 * of leaves left undrawn, so crown hits are checked again against the leaves' material. The
 * player's own colliders are skipped throughout.
 */
#include "player/CameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "player/PlayerScript.h"

namespace acorn {

namespace {

// A point this near the end of its segment belongs to the body, not to what it stands on.
constexpr float kEndSlack = 0.02f;
// The lens: a camera this near a surface sees nothing past it.
constexpr float kEyeSize = 0.01f;

// Walks up the parents, so a collider on a child of the player counts as the player's own.
bool OwnedBy(const platform::GameObject* object, const platform::GameObject& owner) {
  for (; object; object = object->parent())
    if (object == &owner) return true;
  return false;
}

const platform::MeshRenderer* BodyRenderer(const PlayerScript& player) {
  const platform::GameObject* body = player.gameObject().FindChild("PlayerBody");
  const platform::MeshRenderer* r = body ? body->GetComponent<platform::MeshRenderer>() : nullptr;
  // A mesh without vertices is refused too, which sends BodyPoints() to its single fallback point.
  if (r && r->mesh && r->mesh->data && !r->mesh->data->positions.empty()) return r;
  return nullptr;
}

bool HidesAlong(platform::World& world, const glm::vec3& from, const glm::vec3& to,
                const PlayerScript& player, std::vector<platform::RayHit>& hits) {
  glm::vec3 d = to - from;
  float length = glm::length(d);
  // This also keeps a zero length out of the division below.
  if (length <= kEndSlack) return false;
  auto& physics = platform::PhysicsSystem::Of(world);
  // Over 3 m the ray runs 2.98 m, so a surface touching the far end does not count as a blocker.
  physics.RaycastAll(from, d / length, length - kEndSlack, hits, CameraView::kBlockingMask,
                     platform::QueryTriggers::Ignore);
  for (const platform::RayHit& hit : hits) {
    platform::Collider* c = physics.ColliderOf(hit);
    if (!c) continue;
    const platform::GameObject& object = c->gameObject();
    if (OwnedBy(&object, player.gameObject())) continue;
    if (hit.layer == platform::layers::kCrowns &&
        (CameraView::CrownCleared(object) || CameraView::LeavesCleared(object, from, to)))
      continue;
    return true;
  }
  return false;
}

}  // namespace

bool CameraView::EyeInside(platform::World& world, const glm::vec3& eye,
                           const PlayerScript& player) {
  auto& physics = platform::PhysicsSystem::Of(world);
  std::vector<platform::Collider*> found;
  physics.OverlapBox(eye, glm::vec3(kEyeSize), glm::quat(1, 0, 0, 0), found, kBlockingMask,
                     platform::QueryTriggers::Ignore);
  for (const platform::Collider* c : found) {
    const platform::GameObject& object = c->gameObject();
    if (OwnedBy(&object, player.gameObject())) continue;
    // With both ends at the eye, LeavesCleared() comes down to testing that one point.
    if (object.layer() == platform::layers::kCrowns &&
        (CrownCleared(object) || LeavesCleared(object, eye, eye)))
      continue;
    return true;
  }
  return false;
}

namespace {
const platform::MeshRenderer* LeavesOf(const platform::GameObject& crown) {
  const platform::MeshRenderer* r = crown.GetComponent<platform::MeshRenderer>();
  return r ? r : crown.GetComponentInChildren<platform::MeshRenderer>();
}
}  // namespace

bool CameraView::CrownCleared(const platform::GameObject& crown) {
  const platform::MeshRenderer* r = LeavesOf(crown);
  // A crown with no renderer, a disabled one or no material draws no leaves, so its collider must
  // not count as cover.
  if (!r || !r->enabled() || !r->sharedMaterial()) return true;
  return r->sharedMaterial()->GetFloat(platform::Material::kCutout) >= 1.0f;
}

bool CameraView::InsideClearing(const platform::Material& leaves, const glm::vec3& point) {
  glm::vec4 from = leaves.GetColor(platform::Material::kClearFrom, glm::vec4(0.0f));
  glm::vec4 to = leaves.GetColor(platform::Material::kClearTo, glm::vec4(0.0f));
  // Colours that were not set read as zero, and two zero radii mean there is no clearing.
  if (from.w <= 0.0f && to.w <= 0.0f) return false;
  glm::vec3 axis = glm::vec3(to) - glm::vec3(from);
  glm::vec3 off = point - glm::vec3(from);
  float length2 = glm::dot(axis, axis);
  // The nearest place on the axis as a share of its length, clamped so that the capsule's ends are
  // round. Coincident ends skip the division and leave a sphere of radius from.w.
  float along = length2 > 0.0f ? std::clamp(glm::dot(off, axis) / length2, 0.0f, 1.0f) : 0.0f;
  // With radii of 1.8 at the camera and 0.65 at the body, a point halfway along gets 1.225.
  float radius = from.w + (to.w - from.w) * along;
  glm::vec3 d = off - axis * along;
  return glm::dot(d, d) < radius * radius;
}

// Tried at points a few centimetres apart: the capsule narrows from the camera to the squirrel,
// so both ends inside it do not make the whole segment so.
bool CameraView::LeavesCleared(const platform::GameObject& crown, const glm::vec3& a,
                               const glm::vec3& b) {
  const platform::MeshRenderer* r = LeavesOf(crown);
  if (!r || !r->sharedMaterial()) return false;
  const platform::Material& leaves = *r->sharedMaterial();
  // The extra step keeps the divisor above zero and the samples no more than about kClearingStep
  // apart: 0.12 m gives 3 steps, so four points 0.04 m apart.
  int steps = 1 + static_cast<int>(glm::length(b - a) / kClearingStep);
  for (int i = 0; i <= steps; ++i)
    if (!InsideClearing(leaves, a + (b - a) * (static_cast<float>(i) / steps))) return false;
  return true;
}

void CameraView::BodyPoints(const PlayerScript& player, std::vector<glm::vec3>& out) {
  out.clear();
  const platform::MeshRenderer* r = BodyRenderer(player);
  if (!r) {
    // No drawn body: its middle stands for it.
    out.push_back(player.center ? player.center->transform().position()
                                : player.transform().position());
    return;
  }
  const std::vector<glm::vec3>& positions = r->mesh->data->positions;
  const platform::Transform& t = r->transform();
  size_t n = positions.size();
  size_t count = std::min<size_t>(n, kSamplePoints);
  // Takes a vertex from near the middle of each of `count` even runs, and the index stays below n:
  // 100 vertices with 32 samples give indices from 1 to 97. A mesh of 32 vertices or fewer has
  // each one used once.
  for (size_t i = 0; i < count; ++i)
    out.push_back(t.TransformPoint(positions[(i * n) / count + (n / count) / 2]));
}

bool CameraView::Blocked(platform::World& world, const glm::vec3& eye, const glm::vec3& point,
                         const PlayerScript& player, std::vector<platform::RayHit>& scratch) {
  // Each direction leaves out the slack at its own far end: the first by the body point, the
  // second by the eye.
  return HidesAlong(world, eye, point, player, scratch) ||
         HidesAlong(world, point, eye, player, scratch);
}

float CameraView::PlayerVisible(platform::World& world, const platform::Camera& camera,
                                const PlayerScript& player) {
  std::vector<glm::vec3> points;
  BodyPoints(player, points);
  if (points.empty()) return 0.0f;
  const platform::Screen& screen = platform::RenderSystem::Of(world).screen;
  glm::vec3 eye = camera.transform().position();
  if (EyeInside(world, eye, player)) return 0.0f;
  std::vector<platform::RayHit> hits;
  int seen = 0;
  for (const glm::vec3& p : points) {
    glm::vec3 s = camera.WorldToScreenPoint(p, screen.width, screen.height);
    bool inView = s.z > camera.nearClipPlane && s.x >= 0.0f && s.y >= 0.0f &&
                  s.x <= static_cast<float>(screen.width) &&
                  s.y <= static_cast<float>(screen.height);
    // Points off the screen are dropped first and cost no rays.
    if (inView && !Blocked(world, eye, p, player, hits)) ++seen;
  }
  // 24 points seen out of 32 give 0.75. Without a drawn body there is a single point, so the
  // result is 0 or 1.
  return static_cast<float>(seen) / static_cast<float>(points.size());
}

}  // namespace acorn
