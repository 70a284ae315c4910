#include "player/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "player/PlayerScript.h"
#include "player/SurfaceProbe.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {
constexpr float kFollow = 0.3f;     // share of the way closed per physics step
constexpr float kTurn = 0.3f;       // share of the turn toward the target per physics step
constexpr float kClearance = 0.3f;  // how far in front of a blocking surface the camera stays
constexpr float kSeeThroughPeriod = 1.0f;
// The camera never comes nearer the squirrel's middle than this: the body reaches about a
// quarter metre from it and the near clip plane another 0.3 m.
constexpr float kMinDistance = 0.6f;
// Nor nearer a wall to its sides than this: the view's near corners (0.3 m ahead, 60 degrees
// high in a wide window) would cut through a hollow's wall and show the forest behind it.
constexpr float kWallMargin = 0.5f;

platform::MeshRenderer* CrownRenderer(platform::GameObject& crown) {
  if (auto* r = crown.GetComponent<platform::MeshRenderer>()) return r;
  return crown.GetComponentInChildren<platform::MeshRenderer>();
}
}  // namespace

void OrbitCamera::Start() {
  lastHitted.clear();
  SeasonManager* sm = Managers::seasonManager.get();
  // Winter crowns are bare: nothing to see through.
  if (!sm || sm->curSeason != Season::WINTER) StartRoutine(SeeThrough());
  StartRoutine(HomeMarkerLoop());
}

PlayerScript* OrbitCamera::Player() const {
  if (player) return player.get();
  PlayerManager* pm = Managers::playerManager.get();
  return pm ? pm->playerScript.get() : nullptr;
}

bool OrbitCamera::IsPlayer(const platform::GameObject* object) const {
  PlayerScript* p = Player();
  for (; object && p; object = object->parent())
    if (object == &p->gameObject()) return true;
  return false;
}

void OrbitCamera::FixedUpdate() {
  if (!target) return;
  CameraClip();
  platform::Transform& t = transform();
  glm::quat from = t.rotation();
  glm::quat to = target->transform().rotation();
  if (glm::dot(from, to) < 0.0f) to = -to;  // the short way round
  t.SetRotation(glm::normalize(from * (1.0f - kTurn) + to * kTurn));
}

void OrbitCamera::CameraClip() {
  MoveToward(kFollow);
}

void OrbitCamera::Snap() {
  MoveToward(1.0f);
  if (target) transform().SetRotation(target->transform().rotation());
}

void OrbitCamera::MoveToward(float share) {
  if (!target) return;
  platform::Transform& t = transform();
  const platform::Transform& goal = target->transform();
  PlayerScript* p = Player();
  if (!p) {
    t.SetPosition(t.position() + (goal.position() - t.position()) * share);
    return;
  }
  glm::vec3 origin = p->center ? p->center->transform().position() : p->transform().position();
  glm::vec3 toward = goal.position() - origin;
  float length = glm::length(toward);
  auto& physics = platform::PhysicsSystem::Of(world());
  physics.RaycastAll(origin, toward, length, hits_, SurfaceProbe::kFootingMask,
                     platform::QueryTriggers::Ignore);
  glm::vec3 aim = goal.position();
  for (const platform::RayHit& hit : hits_) {
    platform::Collider* c = physics.ColliderOf(hit);
    bool ownGround = hit.layer == platform::layers::kGround && c && IsPlayer(&c->gameObject());
    if (ownGround) continue;
    // Something solid between the squirrel and the camera's place: stop just in front of it.
    aim = hit.point + goal.forward() * kClearance;
    break;
  }
  aim = OffSideWalls(aim, goal);
  t.SetPosition(t.position() + (aim - t.position()) * share);
  KeepClearOf(origin, p->transform().up());
}

glm::vec3 OrbitCamera::OffSideWalls(glm::vec3 aim, const platform::Transform& goal) {
  auto& physics = platform::PhysicsSystem::Of(world());
  const glm::vec3 sides[2] = {goal.right(), -goal.right()};
  for (const glm::vec3& side : sides) {
    platform::RayHit hit;
    if (!physics.Raycast(aim, side, kWallMargin, hit, SurfaceProbe::kFootingMask,
                         platform::QueryTriggers::Ignore))
      continue;
    platform::Collider* c = physics.ColliderOf(hit);
    if (c && IsPlayer(&c->gameObject())) continue;
    aim -= side * (kWallMargin - hit.distance);
  }
  return aim;
}

// A wall close behind the squirrel (inside a hollow, against a trunk) or a sharp turn would
// pull the camera into the body: it rises over the squirrel instead, keeping its distance.
void OrbitCamera::KeepClearOf(const glm::vec3& middle, const glm::vec3& up) {
  platform::Transform& t = transform();
  glm::vec3 d = t.position() - middle;
  if (glm::dot(d, d) >= kMinDistance * kMinDistance) return;
  float along = glm::dot(d, up);
  glm::vec3 flat = d - up * along;
  float rise = std::sqrt(std::max(0.0f, kMinDistance * kMinDistance - glm::dot(flat, flat)));
  t.SetPosition(middle + flat + up * std::max(along, rise));
}

// ---------------------------------------------------------------- see-through crowns

platform::Routine OrbitCamera::SeeThrough() {
  for (;;) {
    SeeThroughPass();
    co_await platform::Wait::Seconds(kSeeThroughPeriod);
  }
}

bool OrbitCamera::Marked(const platform::GameObject* object) const {
  return std::any_of(pass_.begin(), pass_.end(), [object](const auto& r) { return r == object; });
}

void OrbitCamera::MarkCrowns(const glm::vec3& origin, const glm::vec3& direction, bool fromFarEnd) {
  auto& physics = platform::PhysicsSystem::Of(world());
  physics.RaycastAll(origin, direction, treeHitDistance, hits_,
                     platform::LayerBit(platform::layers::kCrowns));
  for (const platform::RayHit& hit : hits_) {
    platform::Collider* c = physics.ColliderOf(hit);
    if (!c || hit.layer != platform::layers::kCrowns) continue;
    platform::GameObject& crown = c->gameObject();
    if (Marked(&crown)) continue;
    platform::MeshRenderer* r = CrownRenderer(crown);
    if (r) {
      if (!r->hasOwnMaterial()) originals_.emplace_back(&crown, r->sharedMaterial());
      float share = hit.distance / treeHitDistance;
      float cut = fromFarEnd ? share : 1.0f - share;
      r->material().SetFloat(platform::Material::kCutout,
                             std::clamp(cut, minCroneAlpha, maxCroneAlpha));
    }
    pass_.emplace_back(&crown);
  }
}

void OrbitCamera::SeeThroughPass() {
  pass_.clear();
  const platform::Transform& t = transform();
  glm::vec3 forward = t.forward();
  MarkCrowns(t.position(), forward, false);
  // Back from the far end: catches crowns the camera itself sits inside.
  MarkCrowns(t.position() + forward * treeHitDistance, -forward, true);
  for (const auto& crown : lastHitted) {
    if (!crown || Marked(crown.get())) continue;
    platform::MeshRenderer* r = CrownRenderer(*crown);
    if (!r) continue;
    platform::MaterialRef shared = treeMaterial;
    for (const auto& [object, material] : originals_)
      if (object == crown.get() && !shared) shared = material;
    if (shared) r->SetSharedMaterial(shared);
    std::erase_if(originals_, [&](const auto& o) { return !o.first || o.first == crown.get(); });
  }
  lastHitted = pass_;
}

// ---------------------------------------------------------------- home marker

platform::Routine OrbitCamera::HomeMarkerLoop() {
  for (;;) {
    HomeMarker();
    co_await platform::Wait::NextFrame();
  }
}

void OrbitCamera::HomeMarker() {
  ComputeHomeMarker();
  WindowManager* wm = Managers::windowManager.get();
  if (!wm || !wm->windowGame) return;
  wm->windowGame->SetHomeMarker(homeMarkerShown, homeMarkerPosition);
}

void OrbitCamera::ComputeHomeMarker() {
  homeMarkerShown = false;
  PlayerManager* pm = Managers::playerManager.get();
  WindowManager* wm = Managers::windowManager.get();
  PlayerScript* p = Player();
  // The marker belongs to the HUD: with the HUD put away there is nothing to point with.
  if (wm && !wm->Shown(wm->windowGameObj)) return;
  if (!pm || !p || pm->insideHouse || !pm->house) return;
  const platform::Transform& body = p->transform();
  glm::vec3 home = pm->house->transform().position();
  if (SurfaceProbe::Angle(body.forward(), home - body.position()) >= 90.0f) return;
  platform::Camera* camera = GetComponent<platform::Camera>();
  if (!camera) return;
  const platform::Screen& screen = platform::RenderSystem::Of(world()).screen;
  glm::vec3 s = camera->WorldToScreenPoint(home, screen.width, screen.height);
  Managers::helpVector2 = glm::vec2(std::clamp(s.x, 0.0f, static_cast<float>(screen.width)),
                                    std::clamp(s.y, 0.0f, static_cast<float>(screen.height)));
  homeMarkerPosition = Managers::helpVector2;
  homeMarkerShown = true;
}

}  // namespace acorn
