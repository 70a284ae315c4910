/*
 * Swaps a skinned renderer between a full and a low mesh by viewer distance: Set stores both
 * pairs, and LateUpdate passes Refresh the main camera's position and the scene's detail bias.
 */
#include "content/animals/AnimalDetail.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace acorn {

void AnimalDetail::Set(platform::SkinnedMeshRenderer& renderer, platform::MeshRef full,
                       std::shared_ptr<const platform::SkinWeights> fullSkin, platform::MeshRef low,
                       std::shared_ptr<const platform::SkinWeights> lowSkin) {
  renderer_ = &renderer;
  full_ = std::move(full);
  fullSkin_ = std::move(fullSkin);
  low_ = std::move(low);
  lowSkin_ = std::move(lowSkin);
}

bool AnimalDetail::Refresh(const glm::vec3& eye, float lodBias) {
  platform::SkinnedMeshRenderer* r = renderer_.get();
  // With no renderer or no low mesh, nothing is swapped and the answer is false.
  if (!r || !low_) return false;
  // A bias of zero or below counts as 1; at the default distance of 14, a bias of 2 gives 28.
  float reach = detailDistance * (lodBias > 0.0f ? lodBias : 1.0f);
  glm::vec3 d = r->transform().position() - eye;
  bool far = glm::dot(d, d) > reach * reach;
  if (far && r->mesh != low_) {
    // Weights are stored per vertex, so mesh and skin must change together.
    r->mesh = low_;
    r->skin = lowSkin_;
  } else if (!far && r->mesh != full_) {
    r->mesh = full_;
    r->skin = fullSkin_;
  }
  return far;
}

void AnimalDetail::LateUpdate() {
  if (!world().framesDrawn()) return;  // the mesh is only ever read by the picture
  platform::Camera* camera = platform::Camera::main(world());
  if (!camera) return;
  Refresh(camera->transform().position(), platform::RenderSystem::Of(world()).settings.lodBias);
}

}  // namespace acorn
