#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"

namespace platform {
class SkinnedMeshRenderer;
struct SkinWeights;
}  // namespace platform

namespace acorn {

// Distance level of detail for an animal: beyond `detailDistance` (times the scene's detail
// bias) from the main camera its skinned body draws the lower-detail mesh made from the same
// description. Both meshes ride the same skeleton, so only the mesh and its weights change.
class AnimalDetail : public platform::Component {
 public:
  float detailDistance = 14.0f;

  void Set(platform::SkinnedMeshRenderer& renderer, platform::MeshRef full,
           std::shared_ptr<const platform::SkinWeights> fullSkin, platform::MeshRef low,
           std::shared_ptr<const platform::SkinWeights> lowSkin);
  // Picks the mesh for a viewer at `eye`; true when the low one is drawn.
  bool Refresh(const glm::vec3& eye, float lodBias);
  void LateUpdate() override;

 private:
  platform::Ref<platform::SkinnedMeshRenderer> renderer_;
  platform::MeshRef full_, low_;
  std::shared_ptr<const platform::SkinWeights> fullSkin_, lowSkin_;
};

}  // namespace acorn
