#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

namespace acorn {

// Draws far trees with their plain trunk and coarse crown, near trees with every limb, so the
// whole wood fits the frame's triangle budget. One component walks all trees of the forest.
class ForestDetail : public platform::Component {
 public:
  // Nearer than this (times the scene's detail bias) a tree shows its full meshes.
  float detailDistance = 45.0f;

  void Add(platform::MeshRenderer& renderer, platform::MeshRef full, platform::MeshRef low);
  // Picks each renderer's mesh for a viewer at `eye`.
  void Refresh(const glm::vec3& eye, float lodBias);
  size_t count() const { return entries_.size(); }

  void LateUpdate() override;

 private:
  struct Entry {
    platform::Ref<platform::MeshRenderer> renderer;
    platform::MeshRef full;
    platform::MeshRef low;
    glm::vec3 position{0.0f};
  };
  std::vector<Entry> entries_;
};

}  // namespace acorn
