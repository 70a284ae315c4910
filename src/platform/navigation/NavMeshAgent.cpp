#include "platform/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshSystem.h"

namespace platform {

namespace {

// Corners looked at per step: enough to measure a short remaining walk exactly; beyond them
// the rest is measured straight to the end.
constexpr int kCorners = 6;
// Moving the object by more than this by hand drops the path.
constexpr float kWarpDistance = 0.5f;

glm::vec3 Vec(const float* p) {
  return glm::vec3(p[0], p[1], p[2]);
}

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
  corridor_->init(NavMesh::kMaxPathPolys);
}

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      snapRadius(other.snapRadius),
      updateRotation(other.updateRotation),
      isStopped(other.isStopped),
      corridor_(std::make_unique<dtPathCorridor>()) {
  corridor_->init(NavMesh::kMaxPathPolys);
}

NavMeshAgent::~NavMeshAgent() {
  if (system_) system_->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
  NavMeshSystem::Of(world()).Register(*this);
  velocity_ = glm::vec3(0.0f);
  hasPath_ = false;
  pending_ = false;
  Snap(transform().position());
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Unregister(*this);
  onMesh_ = false;
  hasPath_ = false;
  pending_ = false;
  velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::Snap(const glm::vec3& position) {
  onMesh_ = false;
  if (!system_) return false;
  NavHit hit;
  if (!system_->FindNearest(position, snapRadius, hit)) return false;
  corridor_->reset(hit.ref, &hit.position.x);
  CorridorChanged();
  onMesh_ = true;
  written_ = hit.position;
  transform().SetPosition(hit.position);
  return true;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  hasPath_ = false;
  pending_ = false;
  velocity_ = glm::vec3(0.0f);
  return Snap(position);
}

bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavPath& path) const {
  path.Clear();
  if (!system_ || !onMesh_) return false;
  return system_->mesh().FindPath(Vec(corridor_->getPos()), target, path, snapRadius * 0.5f);
}

bool NavMeshAgent::SetPath(const NavPath& path) {
  pending_ = false;
  if (!onMesh_ || !path.Valid()) {
    ResetPath();
    return false;
  }
  corridor_->setCorridor(&path.end.x, path.polys.data(), static_cast<int>(path.polys.size()));
  // The path may have been searched from a spot the agent has since left.
  const NavMesh& mesh = system_->mesh();
  glm::vec3 at = Vec(corridor_->getPos());
  corridor_->movePosition(&at.x, mesh.query(), &mesh.filter());
  CorridorChanged();
  hasPath_ = true;
  return true;
}

void NavMeshAgent::SetDestination(const glm::vec3& target) {
  pendingTarget_ = target;
  pending_ = true;
}

void NavMeshAgent::PlanPending() {
  pending_ = false;
  if (CalculatePath(pendingTarget_, scratch_))
    SetPath(scratch_);
  else
    ResetPath();
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  pending_ = false;
  if (onMesh_) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
  CorridorChanged();
}

glm::vec3 NavMeshAgent::destination() const {
  return hasPath_ ? Vec(corridor_->getTarget()) : transform().position();
}

// The corridor's corners as findCorners gives them for kCorners and for two corners, from one
// straight-path search: the search writes its corners in order and stops when the buffer is
// full, so the two-corner answer is the first two of the longer one, pruned the same way
// (corners within 1 cm of the agent are skipped, and nothing after an off-mesh link is kept; the
// mesh has no such links, the one thing whose flags a longer search could still change). Read
// once per state of the corridor, the system's step and the game's questions in between (how
// far is left) share it.
const NavMeshAgent::Ahead& NavMeshAgent::LookAhead() const {
  if (lookedAt_ == corridorChanges_) return ahead_;
  lookedAt_ = corridorChanges_;
  float corners[kCorners * 3];
  unsigned char flags[kCorners];
  dtPolyRef refs[kCorners];
  int n = 0;
  const NavMesh& mesh = system_->mesh();
  const float* pos = corridor_->getPos();
  mesh.query()->findStraightPath(pos, corridor_->getTarget(), corridor_->getPath(),
                                 corridor_->getPathCount(), corners, flags, refs, &n, kCorners);
  auto tooClose = [&](int i) {
    constexpr float kMinTargetDistance = 0.01f;
    return !(flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
           !(dtVdist2DSqr(&corners[i * 3], pos) > dtSqr(kMinTargetDistance));
  };
  int first = 0;
  while (first < n && tooClose(first))
    ++first;
  int end = n;
  for (int i = first; i < n; ++i) {
    if (!(flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) continue;
    end = i + 1;
    break;
  }
  glm::vec3 from = Vec(pos);
  float total = 0.0f;
  for (int i = first; i < end; ++i) {
    glm::vec3 c = Vec(corners + i * 3);
    total += glm::distance(from, c);
    from = c;
  }
  if (end == first || !(flags[end - 1] & DT_STRAIGHTPATH_END))
    total += glm::distance(from, Vec(corridor_->getTarget()));
  ahead_.remaining = total;
  int steer = 0;
  const int two = std::min(n, 2);
  while (steer < two && tooClose(steer))
    ++steer;
  ahead_.hasCorner = steer < two;
  ahead_.corner = ahead_.hasCorner ? Vec(corners + steer * 3) : glm::vec3(0.0f);
  return ahead_;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_ || !system_) return 0.0f;
  return LookAhead().remaining;
}

glm::vec3 NavMeshAgent::DesiredVelocity() const {
  if (!hasPath_ || isStopped) return glm::vec3(0.0f);
  float remaining = remainingDistance();
  if (remaining <= stoppingDistance) return glm::vec3(0.0f);
  const Ahead& ahead = LookAhead();
  if (!ahead.hasCorner) return glm::vec3(0.0f);
  glm::vec3 to = ahead.corner - Vec(corridor_->getPos());
  to.y = 0.0f;
  float len = glm::length(to);
  if (len < 1e-4f) return glm::vec3(0.0f);
  // Slows down over the last stretch so it stops at its stopping distance instead of past it.
  float braking = std::max(0.5f, speed * speed / (2.0f * std::max(acceleration, 0.1f)));
  float s = speed * std::clamp((remaining - stoppingDistance) / braking, 0.15f, 1.0f);
  return to / len * s;
}

void NavMeshAgent::Step(float dt, const glm::vec3& push) {
  if (!system_ || !isActiveAndEnabled()) return;
  glm::vec3 here = transform().position();
  if (!onMesh_ || glm::distance(here, written_) > 1e-3f) {
    // Off the mesh, or moved by hand: look again where the object now is.
    bool far = glm::distance(here, written_) > kWarpDistance;
    if (!onMesh_ || far) {
      bool had = hasPath_;
      if (!Snap(here)) return;
      hasPath_ = had && !far;
    } else {
      const NavMesh& mesh = system_->mesh();
      corridor_->movePosition(&here.x, mesh.query(), &mesh.filter());
      CorridorChanged();
      written_ = Vec(corridor_->getPos());
    }
  }
  glm::vec3 desired = DesiredVelocity();
  glm::vec3 dv = desired - velocity_;
  dv.y = 0.0f;
  float maxChange = acceleration * dt;
  float change = glm::length(dv);
  if (change > maxChange) dv *= maxChange / change;
  velocity_ += dv;
  glm::vec3 motion = velocity_ * dt;
  if (!isStopped) motion += push * std::min(1.0f, 8.0f * dt);
  if (motion.x * motion.x + motion.z * motion.z < 1e-12f) {
    velocity_ = glm::vec3(0.0f);
    return;
  }

  const NavMesh& mesh = system_->mesh();
  glm::vec3 before = Vec(corridor_->getPos());
  glm::vec3 target = before + motion;
  corridor_->movePosition(&target.x, mesh.query(), &mesh.filter());
  CorridorChanged();
  glm::vec3 now = Vec(corridor_->getPos());
  written_ = now;
  // What the mesh let it do: walls and the other agents slow it.
  velocity_ = glm::vec3(now.x - before.x, 0.0f, now.z - before.z) / dt;
  Transform& t = transform();
  if (updateRotation && glm::length(glm::vec2(velocity_.x, velocity_.z)) > 0.05f) {
    float yaw = std::atan2(velocity_.x, velocity_.z);
    glm::quat want = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat have = t.rotation();
    float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(have, want)))));
    float step = angularSpeed * dt;
    t.SetPositionAndRotation(now, angle <= step ? want : glm::slerp(have, want, step / angle));
    return;
  }
  t.SetPosition(now);
}

}  // namespace platform
