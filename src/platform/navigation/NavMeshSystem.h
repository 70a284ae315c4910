#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/navigation/NavMesh.h"

namespace platform {

class NavMeshAgent;
class World;

// The navigation mesh of the loaded scene and its agents, on a persistent object named
// "Navigation". The scene's builder calls Build at scene start; each frame the system plans the
// pending destinations (a few per frame) and moves every agent that is on: along its path,
// apart from the others, on the mesh's height.
class NavMeshSystem : public Component {
 public:
  static constexpr const char* kObjectName = "Navigation";
  // Pending destinations planned per frame; the rest wait for the next.
  static constexpr int kPlansPerFrame = 8;

  static NavMeshSystem& Of(World& world);

  NavBuildReport Build(const NavBuildInput& input, const NavBuildSettings& settings);
  const NavMesh& mesh() const { return mesh_; }

  bool FindNearest(const glm::vec3& position, float radius, NavHit& hit) const {
    return mesh_.FindNearest(position, radius, hit);
  }
  bool FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& path) const {
    return mesh_.FindPath(start, end, path);
  }
  size_t agentCount() const { return agents_.size(); }

  // One frame of agent motion; the world's frame loop calls it.
  void Tick(float dt);

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class NavMeshAgent;

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);

  NavMesh mesh_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<glm::vec3> pushes_;
  size_t planCursor_ = 0;
  int systemId_ = 0;
};

}  // namespace platform
