#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/navigation/NavMesh.h"

class dtPathCorridor;

namespace platform {

class NavMeshSystem;

// Walks its object over the scene's navigation mesh, the way creatures (and the child) move.
//
//   auto& agent = object.AddComponent<NavMeshAgent>();
//   agent.speed = 3.0f;               // metres per second along the path
//   agent.stoppingDistance = 0.1f;    // stands still this close to the path's end
//   agent.radius = 0.4f;              // agents keep this far apart from each other
//
//   NavPath path;                     // reusable buffer; keeps its capacity
//   if (agent.CalculatePath(target, path))  // searched at once, from where the agent stands
//     agent.SetPath(path);            // walks it from the next frame on
//   agent.SetDestination(target);     // searched by the system on a later frame:
//   while (agent.pathPending()) co_await Wait::NextFrame();
//   agent.hasPath();  agent.remainingDistance();  agent.velocity();  agent.ResetPath();
//   agent.isStopped = true;           // stands where it is and keeps its path
//
//   NavHit hit;                       // the nearest mesh point within a radius
//   if (NavMeshSystem::Of(world).FindNearest(p, 1.0f, hit)) ...   // false: hit.ref == 0
//
// CalculatePath fails (the path stays invalid) when the target has no mesh within the
// agent's reach, e.g. a squirrel up a tree; SetPath with an invalid path clears the path.
// The agent follows the mesh's height, so its object's y is the ground's. Switching the
// component (or its object) off takes the agent off the mesh and costs nothing; on again it
// snaps to the nearest mesh point within `snapRadius` (isOnNavMesh() false when there is none).
// Moving the object by hand while the agent is on counts as a warp: it snaps again there and a
// long jump drops the path.
class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float acceleration = 12.0f;   // metres per second squared
  float angularSpeed = 540.0f;  // degrees per second the object turns toward its motion
  float stoppingDistance = 0.0f;
  float radius = 0.4f;
  float snapRadius = 2.0f;
  bool updateRotation = true;
  bool isStopped = false;

  bool CalculatePath(const glm::vec3& target, NavPath& path) const;
  bool SetPath(const NavPath& path);
  void SetDestination(const glm::vec3& target);
  void ResetPath();
  // Puts the agent at a point of the mesh near `position` (false when there is none).
  bool Warp(const glm::vec3& position);

  bool pathPending() const { return pending_; }
  bool hasPath() const { return hasPath_; }
  bool isOnNavMesh() const { return onMesh_; }
  // Along the path's corners to its end; 0 without a path.
  float remainingDistance() const;
  const glm::vec3& velocity() const { return velocity_; }
  glm::vec3 destination() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshSystem;

  // What lies ahead on the path, worked out once for each state of the corridor.
  struct Ahead {
    float remaining = 0.0f;  // along the corners to the path's end
    bool hasCorner = false;  // the corner to steer for
    glm::vec3 corner{0.0f};
  };

  bool Snap(const glm::vec3& position);
  void PlanPending();
  void Step(float dt, const glm::vec3& push);
  glm::vec3 DesiredVelocity() const;
  const Ahead& LookAhead() const;
  // Every change to the corridor (its position, path or target) goes through here.
  void CorridorChanged() { ++corridorChanges_; }

  NavMeshSystem* system_ = nullptr;
  std::unique_ptr<dtPathCorridor> corridor_;
  bool onMesh_ = false;
  bool hasPath_ = false;
  bool pending_ = false;
  glm::vec3 pendingTarget_{0.0f};
  glm::vec3 velocity_{0.0f};
  glm::vec3 written_{0.0f};  // where the agent last put its object
  mutable NavPath scratch_;
  uint64_t corridorChanges_ = 0;
  mutable uint64_t lookedAt_ = ~uint64_t{0};
  mutable Ahead ahead_;
};

}  // namespace platform
