#include "player/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/IGameHud.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "player/CameraView.h"
#include "player/PlayerScript.h"
#include "player/SurfaceProbe.h"
#include "world/House.h"
#include "world/HouseRoom.h"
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
// Outside a house the camera keeps this far off its bark: through the doorway it saw only the
// dark room, with the squirrel outside it.
constexpr float kHouseMargin = 0.35f;
// Inside a hollow the camera stands this high over the floor and this far inside the wall, over
// the room, looking down at the squirrel: at the squirrel's height the room's wall, the nest and
// the food heap came between them.
constexpr float kRoomEyeHeight = 1.5f;
constexpr float kRoomWallMargin = 0.35f;
// The leaves the camera would look through are not drawn: none within this of the camera (the
// first metre ahead of the lens fills the picture), none within this of the squirrel's middle
// (its body and tail reach about half a metre from it), none between them; they thin out over
// a dithered edge outside. The rest of a crown stays round the squirrel.
constexpr float kClearAtEye = 1.8f;
constexpr float kClearAtBody = 0.65f;
// A room with its own view: the camera looks between the squirrel and the room's focus (its nest
// and the family by it), so both stay in the picture wherever the squirrel goes in the room.
constexpr float kRoomFocusShare = 0.45f;
// A camera kept this far or more from its target's place looks at the squirrel itself.
constexpr float kPulledIn = 0.01f;
// The other places tried, in turn, when an animal hides the squirrel: nearest round first.
constexpr float kSwings[] = {45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f};
// What the camera stops in front of: the ground, bark, and animals.
constexpr uint32_t kCameraStopMask =
    SurfaceProbe::kFootingMask | platform::LayerBit(platform::layers::kCreatures);

platform::MeshRenderer* CrownRenderer(platform::GameObject& crown) {
  if (auto* r = crown.GetComponent<platform::MeshRenderer>()) return r;
  return crown.GetComponentInChildren<platform::MeshRenderer>();
}
}  // namespace

void OrbitCamera::Start() {
  lastHitted.clear();
  if (target) trailing_ = target->transform().localPosition();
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
  ClearLeavesInTheWay();
  platform::Transform& t = transform();
  glm::quat from = t.rotation();
  glm::quat to = AimRotation();
  if (glm::dot(from, to) < 0.0f) to = -to;  // the short way round
  t.SetRotation(glm::normalize(from * (1.0f - kTurn) + to * kTurn));
}

// The target's own turn where the camera stands in its place. Pulled nearer (by a wall, a
// house, an animal) or moved over a room, the camera turns to the point the target looks at
// beside the squirrel, so the squirrel stays where the picture had it.
glm::quat OrbitCamera::AimRotation() const {
  const platform::Transform& goal = target->transform();
  PlayerScript* p = Player();
  if (!p || !pulledIn_) return goal.rotation();
  glm::vec3 middle = p->center ? p->center->transform().position() : p->transform().position();
  if (const HouseRoom* room = RoomOfPlayer(); room && room->hasView) {
    glm::vec3 focus = room->transform().TransformPoint(Swing() * room->viewFocus);
    glm::vec3 toward = glm::mix(middle, focus, kRoomFocusShare) - transform().position();
    if (glm::dot(toward, toward) > 1e-6f)
      return platform::LookRotation(glm::normalize(toward), glm::vec3(0.0f, 1.0f, 0.0f));
  }
  glm::vec3 forward = goal.forward();
  glm::vec3 look = goal.position() + forward * glm::dot(middle - goal.position(), forward);
  glm::vec3 toward = look - transform().position();
  if (glm::dot(toward, toward) < 1e-6f) return goal.rotation();
  toward = glm::normalize(toward);
  glm::vec3 up = goal.up();
  if (std::fabs(glm::dot(toward, up)) > 0.99f) up = forward;
  return platform::LookRotation(toward, up);
}

void OrbitCamera::CameraClip() {
  MoveToward(kFollow);
}

void OrbitCamera::Snap() {
  MoveToward(1.0f);
  if (target) transform().SetRotation(AimRotation());
  ClearLeavesInTheWay();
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
  const HouseRoom* in = RoomOfPlayer();
  if (in != lastRoom_) share = 1.0f;
  lastRoom_ = in;
  if (const HouseRoom* room = in) {
    t.SetPosition(t.position() + (OverRoom(*room, origin, goal.position()) - t.position()) * share);
    pulledIn_ = true;
    return;
  }
  glm::vec3 aim = PlaceFor(goal.position(), origin, goal);
  // An animal in the way: the first place round the squirrel with a clear view of it.
  if (AnimalBetween(aim, origin)) {
    const glm::vec3 up = p->transform().up();
    for (float degrees : kSwings) {
      glm::vec3 turned = origin + platform::AngleAxis(degrees, up) * (goal.position() - origin);
      glm::vec3 other = PlaceFor(turned, origin, goal);
      if (AnimalBetween(other, origin)) continue;
      aim = other;
      break;
    }
  }
  t.SetPosition(t.position() + (aim - t.position()) * share);
  pulledIn_ = glm::distance(aim, goal.position()) > kPulledIn;
  pulledIn_ = KeepClearOf(origin, p->transform().up()) || pulledIn_;
}

// Where the camera stands for a wanted place: out of the houses' trunks, in front of the ground,
// bark or an animal between it and the squirrel, off the walls to its sides.
glm::vec3 OrbitCamera::PlaceFor(const glm::vec3& wanted, const glm::vec3& origin,
                                const platform::Transform& goal) {
  glm::vec3 place = OutOfHouses(wanted);
  glm::vec3 toward = place - origin;
  float length = glm::length(toward);
  auto& physics = platform::PhysicsSystem::Of(world());
  physics.RaycastAll(origin, toward, length, hits_, kCameraStopMask,
                     platform::QueryTriggers::Ignore);
  glm::vec3 aim = place;
  for (const platform::RayHit& hit : hits_) {
    platform::Collider* c = physics.ColliderOf(hit);
    if (c && IsPlayer(&c->gameObject())) continue;
    // Something solid between the squirrel and the camera's place: stop just in front of it.
    aim = hit.point + goal.forward() * kClearance;
    break;
  }
  return OffSideWalls(aim, goal);
}

// An animal's body on the line from the camera's place to the squirrel, or round the place
// itself (a ray that starts inside a body misses it).
bool OrbitCamera::AnimalBetween(const glm::vec3& aim, const glm::vec3& middle) {
  auto& physics = platform::PhysicsSystem::Of(world());
  const uint32_t animals = platform::LayerBit(platform::layers::kCreatures);
  physics.OverlapBox(aim, glm::vec3(kClearance), glm::quat(1, 0, 0, 0), near_, animals,
                     platform::QueryTriggers::Ignore);
  for (platform::Collider* c : near_)
    if (!IsPlayer(&c->gameObject())) return true;
  glm::vec3 d = middle - aim;
  float length = glm::length(d);
  if (length < 1e-4f) return false;
  for (int way = 0; way < 2; ++way) {
    glm::vec3 from = way == 0 ? aim : middle;
    physics.RaycastAll(from, way == 0 ? d : -d, length, hits_, animals,
                       platform::QueryTriggers::Ignore);
    for (const platform::RayHit& hit : hits_) {
      platform::Collider* c = physics.ColliderOf(hit);
      if (c && !IsPlayer(&c->gameObject())) return true;
    }
  }
  return false;
}

const HouseRoom* OrbitCamera::RoomOfPlayer() const {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->insideHouse || !pm->house) return nullptr;
  return pm->house->GetComponent<HouseRoom>();
}

// At the room's own viewpoint when it has one; otherwise over the room, high up, on the side of
// the squirrel the camera's place lies to, as far from the squirrel as the wall allows.
glm::vec3 OrbitCamera::OverRoom(const HouseRoom& room, const glm::vec3& middle,
                                const glm::vec3& place) const {
  const platform::Transform& house = room.transform();
  if (room.hasView) return house.TransformPoint(Swing() * room.viewSpot);
  glm::vec3 body = house.InverseTransformPoint(middle);
  glm::vec3 wanted = house.InverseTransformPoint(place);
  glm::vec2 from(body.x, body.z);
  glm::vec2 away(wanted.x - body.x, wanted.z - body.z);
  float reach = glm::length(away);
  float inside = std::max(room.radius - kRoomWallMargin, 0.0f);
  glm::vec2 spot = from;
  if (reach > 1e-4f) {
    glm::vec2 dir = away / reach;
    // Where the way out from the squirrel meets the circle kept inside the wall.
    float b = glm::dot(from, dir);
    float c = glm::dot(from, from) - inside * inside;
    float most = std::max(0.0f, -b + std::sqrt(std::max(0.0f, b * b - c)));
    spot = from + dir * std::min(reach, most);
  }
  float length = glm::length(spot);
  if (length > inside) spot *= inside / length;
  return house.TransformPoint({spot.x, room.floor + kRoomEyeHeight, spot.y});
}

glm::quat OrbitCamera::Swing() const {
  if (!target) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 now = target->transform().localPosition();
  float from = std::atan2(trailing_.x, trailing_.z), to = std::atan2(now.x, now.z);
  return platform::AngleAxis(glm::degrees(to - from), {0.0f, 1.0f, 0.0f});
}

// A camera's place inside a house's trunk, seen from outside, is moved out past its bark.
glm::vec3 OrbitCamera::OutOfHouses(glm::vec3 place) {
  // The houses stand for the scene's life: found once, not every step.
  if (!roomsFound_) {
    for (HouseRoom* room : world().FindObjectsOfType<HouseRoom>())
      rooms_.emplace_back(room);
    roomsFound_ = true;
  }
  for (const auto& ref : rooms_) {
    const HouseRoom* room = ref.get();
    if (!room) continue;
    const platform::Transform& house = room->transform();
    glm::vec3 local = house.InverseTransformPoint(place);
    float keep = room->outside + kHouseMargin;
    glm::vec2 flat(local.x, local.z);
    float fromAxis = glm::length(flat);
    if (fromAxis >= keep || local.y > room->top + kHouseMargin) continue;
    flat = fromAxis > 1e-4f ? flat * (keep / fromAxis) : glm::vec2(0.0f, keep);
    place = house.TransformPoint({flat.x, local.y, flat.y});
  }
  return place;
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
bool OrbitCamera::KeepClearOf(const glm::vec3& middle, const glm::vec3& up) {
  platform::Transform& t = transform();
  glm::vec3 d = t.position() - middle;
  if (glm::dot(d, d) >= kMinDistance * kMinDistance) return false;
  float along = glm::dot(d, up);
  glm::vec3 flat = d - up * along;
  float rise = std::sqrt(std::max(0.0f, kMinDistance * kMinDistance - glm::dot(flat, flat)));
  t.SetPosition(middle + flat + up * std::max(along, rise));
  return true;
}

// ---------------------------------------------------------------- see-through crowns

// The crown's own material, keeping the one it had so it can be given back.
platform::Material& OrbitCamera::OwnCrownMaterial(platform::GameObject& crown,
                                                  platform::MeshRenderer& r) {
  if (!r.hasOwnMaterial()) originals_.emplace_back(&crown, r.sharedMaterial());
  return r.material();
}

void OrbitCamera::RestoreCrown(platform::GameObject& crown) {
  platform::MeshRenderer* r = CrownRenderer(crown);
  if (!r) return;
  platform::MaterialRef shared = treeMaterial;
  for (const auto& [object, material] : originals_)
    if (object == &crown && !shared) shared = material;
  if (shared) r->SetSharedMaterial(shared);
  std::erase_if(originals_, [&](const auto& o) { return !o.first || o.first == &crown; });
}

// The materials the scene's crowns draw with, looked for again whenever renderers come or go.
void OrbitCamera::FindCrownMaterials() {
  auto& system = platform::RenderSystem::Of(world());
  if (crownsVersion_ == system.renderersVersion()) return;
  crownsVersion_ = system.renderersVersion();
  crownMaterials_.clear();
  for (const platform::MeshRenderer* r : system.renderers()) {
    if (r->gameObject().layer() != platform::layers::kCrowns || !r->sharedMaterial()) continue;
    if (r->hasOwnMaterial()) continue;  // a see-through copy: kept up through originals_
    if (std::find(crownMaterials_.begin(), crownMaterials_.end(), r->sharedMaterial()) ==
        crownMaterials_.end())
      crownMaterials_.push_back(r->sharedMaterial());
  }
  if (treeMaterial && std::find(crownMaterials_.begin(), crownMaterials_.end(), treeMaterial) ==
                          crownMaterials_.end())
    crownMaterials_.push_back(treeMaterial);
}

// Inside a hollow the camera stands high over the room, and the hollow's own crown hangs over
// the room's walls into the picture: it is left out while the squirrel is inside, when the walls
// hide it from everywhere but the room.
void OrbitCamera::HideTheRoomsCrown() {
  const HouseRoom* room = RoomOfPlayer();
  const platform::GameObject* house = room ? &room->gameObject() : nullptr;
  for (const auto& r : hiddenCrowns_)
    if (r && r->gameObject().parent() != house) r->SetEnabled(true);
  std::erase_if(hiddenCrowns_,
                [&](const auto& r) { return !r || r->gameObject().parent() != house; });
  if (!house || !hiddenCrowns_.empty()) return;
  for (const auto& child : house->children()) {
    if (child->layer() != platform::layers::kCrowns) continue;
    platform::MeshRenderer* r = CrownRenderer(*child);
    if (!r || !r->enabled()) continue;
    r->SetEnabled(false);
    hiddenCrowns_.emplace_back(r);
  }
}

// Every physics step, in both seasons: the crowns' leaves in a capsule from the camera to the
// squirrel are not drawn. Dropping a whole crown the camera stood in left a bare trunk against
// the sky; thinning it, as the see-through pass does, still filled the picture with leaves.
void OrbitCamera::ClearLeavesInTheWay() {
  glm::vec4 from(0.0f), to(0.0f);
  if (PlayerScript* p = Player()) {
    glm::vec3 middle = p->center ? p->center->transform().position() : p->transform().position();
    from = glm::vec4(transform().position(), kClearAtEye);
    to = glm::vec4(middle, kClearAtBody);
  }
  HideTheRoomsCrown();
  FindCrownMaterials();
  auto set = [&](platform::Material& m) {
    m.SetColor(platform::Material::kClearFrom, from);
    m.SetColor(platform::Material::kClearTo, to);
  };
  for (const platform::MaterialRef& m : crownMaterials_)
    set(*m);
  for (const auto& [crown, material] : originals_) {
    platform::MeshRenderer* r = crown ? CrownRenderer(*crown) : nullptr;
    if (r && r->hasOwnMaterial()) set(r->material());
  }
}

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
      float share = hit.distance / treeHitDistance;
      float cut = fromFarEnd ? share : 1.0f - share;
      OwnCrownMaterial(crown, *r).SetFloat(platform::Material::kCutout,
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
    RestoreCrown(*crown);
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
  ScreenState* wm = Managers::screen.get();
  if (!wm || !wm->Hud()) return;
  wm->Hud()->SetHomeMarker(homeMarkerShown, homeMarkerPosition);
}

void OrbitCamera::ComputeHomeMarker() {
  homeMarkerShown = false;
  PlayerManager* pm = Managers::playerManager.get();
  ScreenState* wm = Managers::screen.get();
  PlayerScript* p = Player();
  // The marker belongs to the HUD: with the HUD put away there is nothing to point with.
  if (wm && !wm->HudShown()) return;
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
