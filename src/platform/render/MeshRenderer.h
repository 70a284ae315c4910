#pragma once

#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace platform {

// Draws a mesh with a material at its object's transform while switched on.
//
// sharedMaterial is the material many renderers draw with; changing it changes all of them.
// material() makes this renderer's own copy on first use (named "<name> (Instance)") and from
// then on sharedMaterial is that copy too, until a shared material is set again.
class MeshRenderer : public Drawn<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshRef mesh, MaterialRef material)
      : mesh(std::move(mesh)), material_(std::move(material)) {}
  MeshRenderer(const MeshRenderer& other);

  MeshRef mesh;
  bool castShadows = true;
  // Farther from the camera than this the mesh is not drawn; 0 draws it as far as the view
  // reaches. Small things set it so they cost nothing far away.
  float cullDistance = 0.0f;
  // Scenery (a tree, a rock) is drawn only to the scene's scenery distance, which the player's
  // view-distance setting chooses; everything else keeps its own reach whatever the setting.
  bool scenery = false;

  const MaterialRef& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialRef material);
  Material& material();
  bool hasOwnMaterial() const { return instanced_; }
  // A SkinnedMeshRenderer: the window renderer draws it with the skinning program.
  bool skinned() const { return skinned_; }

 protected:
  bool skinned_ = false;

 private:
  MaterialRef material_;
  bool instanced_ = false;
};

}  // namespace platform
