#include "platform/render/MeshRenderer.h"

namespace platform {

// A copied renderer shares its source's material; its own copy, if any, is copied too so the
// two do not change each other.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Drawn<MeshRenderer>(other),
      mesh(other.mesh),
      castShadows(other.castShadows),
      cullDistance(other.cullDistance),
      scenery(other.scenery),
      skinned_(other.skinned_),
      material_(other.instanced_ && other.material_ ? std::make_shared<Material>(*other.material_)
                                                    : other.material_),
      instanced_(other.instanced_) {}

void MeshRenderer::SetSharedMaterial(MaterialRef material) {
  material_ = std::move(material);
  instanced_ = false;
}

Material& MeshRenderer::material() {
  if (!instanced_) {
    auto own = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    own->name += " (Instance)";
    material_ = std::move(own);
    instanced_ = true;
  }
  return *material_;
}

}  // namespace platform
