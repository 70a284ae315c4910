#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class MeshRenderer;
}  // namespace platform

namespace acorn {

// A family figure far from the player costs nothing: once a second it hides its body, its
// animator and its marker beyond the item radius, and shows them again when the player is back.
class FamilyHideScript : public platform::Component {
 public:
  platform::Ref<platform::MeshRenderer> mesh;
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::MeshRenderer> iconMesh;  // the marker over the figure, if it has one

  void Start() override;
  // One check of the routine: hidden beyond the radius, shown again within it.
  void CheckDistance();

 protected:
  // Whether the figure wears a marker ("Icon" among its children).
  virtual bool HasIcon() const { return true; }

 private:
  platform::Routine HideFar();
};

}  // namespace acorn
