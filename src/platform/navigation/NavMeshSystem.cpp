/*
 * Holds a world's navigation mesh and drives the agents registered on it. Agents register when
 * enabled and unregister when disabled or destroyed, so the list keeps plain pointers it does not
 * own. A tick plans waiting destinations first, then sums the pushes between overlapping agents,
 * then steps each agent with its sum.
 */
#include "platform/navigation/NavMeshSystem.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"

namespace platform {

NavMeshSystem& NavMeshSystem::Of(World& world) {
  for (const auto& root : world.persistentScene().roots()) {
    if (root->name() != kObjectName) continue;
    if (NavMeshSystem* system = root->GetComponent<NavMeshSystem>()) return *system;
  }
  GameObject& object = world.Create(kObjectName);
  // Makes the object persistent, so the search above finds it on the next call instead of creating
  // a second.
  world.DontDestroyOnLoad(object);
  return object.AddComponent<NavMeshSystem>();
}

void NavMeshSystem::Awake() {
  systemId_ = world().AddFrameSystem([this](float) { Tick(world().clock().deltaTime); });
}

void NavMeshSystem::OnDestroy() {
  world().RemoveSystem(systemId_);
  // Agents may outlive the system; a null system_ keeps them from unregistering here later.
  for (NavMeshAgent* a : agents_)
    a->system_ = nullptr;
  agents_.clear();
}

NavBuildReport NavMeshSystem::Build(const NavBuildInput& input, const NavBuildSettings& settings) {
  NavBuildReport report = mesh_.Build(input, settings);
  // Agents standing on the old mesh look for their place on the new one.
  for (NavMeshAgent* a : agents_) {
    a->onMesh_ = false;
    // The old path's polygon refs belong to the replaced mesh; a pending destination survives and
    // is planned later.
    a->hasPath_ = false;
    a->Snap(a->transform().position());
  }
  return report;
}

void NavMeshSystem::Register(NavMeshAgent& agent) {
  agent.system_ = this;
  agents_.push_back(&agent);
}

void NavMeshSystem::Unregister(NavMeshAgent& agent) {
  std::erase(agents_, &agent);
  agent.system_ = nullptr;
}

void NavMeshSystem::Tick(float dt) {
  if (agents_.empty()) return;
  // Pending destinations, a few per frame, taking turns.
  int planned = 0;
  for (size_t k = 0; k < agents_.size() && planned < kPlansPerFrame; ++k) {
    // Advancing before the read, modulo the current size, keeps the index valid after agents
    // leave.
    planCursor_ = (planCursor_ + 1) % agents_.size();
    NavMeshAgent& a = *agents_[planCursor_];
    if (!a.pending_) continue;
    a.PlanPending();
    ++planned;
  }
  // Step divides by dt; planning above still runs at zero.
  if (dt <= 0.0f) return;
  // Agents that overlap push each other apart, sideways only.
  pushes_.assign(agents_.size(), glm::vec3(0.0f));
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (!a.onMesh_) continue;
    glm::vec3 pa = a.written_;
    for (size_t j = i + 1; j < agents_.size(); ++j) {
      NavMeshAgent& b = *agents_[j];
      if (!b.onMesh_) continue;
      glm::vec3 d = pa - b.written_;
      d.y = 0.0f;
      float reach = a.radius + b.radius;
      float dist2 = d.x * d.x + d.z * d.z;
      if (dist2 >= reach * reach || std::abs(pa.y - b.written_.y) > 2.0f) continue;
      float dist = std::sqrt(dist2);
      glm::vec3 away = dist > 1e-4f ? d / dist : glm::vec3(1.0f, 0.0f, 0.0f);
      // Radii of 0.4 each at distance 0.5 give both agents 0.3, in opposite directions.
      glm::vec3 push = away * (reach - dist);
      pushes_[i] += push;
      pushes_[j] -= push;
    }
  }
  for (size_t i = 0; i < agents_.size(); ++i)
    agents_[i]->Step(dt, pushes_[i]);
}

}  // namespace platform
