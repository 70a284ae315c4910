/*
 * Swaps registered renderers between a full and a low mesh by their distance from the main camera.
 * LateUpdate passes the camera's position to Refresh on drawn frames.
 */
#include "content/ForestDetail.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace acorn {

void ForestDetail::Add(platform::MeshRenderer& renderer, platform::MeshRef full,
                       platform::MeshRef low) {
  // The position is read once, here, so a renderer that moves later is still measured from this
  // spot.
  entries_.push_back(
      {&renderer, std::move(full), std::move(low), renderer.gameObject().transform().position()});
}

void ForestDetail::Refresh(const glm::vec3& eye, float lodBias) {
  // A bias of zero or less counts as 1; a bias of 2 stretches 45 to 90.
  float reach = detailDistance * (lodBias > 0.0f ? lodBias : 1.0f);
  float reach2 = reach * reach;
  for (Entry& e : entries_) {
    platform::MeshRenderer* renderer = e.renderer.get();
    if (!renderer) continue;
    glm::vec3 d = e.position - eye;
    const platform::MeshRef& wanted = glm::dot(d, d) <= reach2 ? e.full : e.low;
    if (renderer->mesh != wanted) renderer->mesh = wanted;
  }
}

void ForestDetail::LateUpdate() {
  if (!world().framesDrawn()) return;  // the meshes are only ever read by the picture
  platform::Camera* camera = platform::Camera::main(world());
  if (!camera) return;
  Refresh(camera->transform().position(), platform::RenderSystem::Of(world()).settings.lodBias);
}

}  // namespace acorn
