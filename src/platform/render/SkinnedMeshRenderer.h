#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/animation/Skeleton.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

// A mesh renderer whose vertices follow a skeleton: `mesh` is the bind pose, `skin` the joints
// and weights of each vertex, and `palette` the joint matrices (in the space of the object the
// skeleton animator sits on, which the renderer's object must share: put it at that object's
// origin). Everything a mesh renderer does (materials, skins, the frost decal, switching on and
// off) works the same; the window renderer draws it with its skinning program.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  SkinnedMeshRenderer() { skinned_ = true; }
  SkinnedMeshRenderer(MeshRef mesh, std::shared_ptr<const SkinWeights> skin, MaterialRef material)
      : MeshRenderer(std::move(mesh), std::move(material)), skin(std::move(skin)) {
    skinned_ = true;
  }

  std::shared_ptr<const SkinWeights> skin;
  std::shared_ptr<const std::vector<glm::mat4>> palette;  // empty or null: the bind pose
};

}  // namespace platform
