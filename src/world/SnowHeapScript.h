#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Collider;
class MeshRenderer;
}  // namespace platform

namespace acorn {

// A heap of snow over an item or an ice acorn in the winter forest: hidden until it covers
// something, dug away by the player.
class SnowHeapScript : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Collider>> _colliders;
  platform::Ref<platform::MeshRenderer> _mesh;
  platform::Ref<platform::GameObject> diggedObj;

  void Awake() override;
  // Covers obj: an item is hidden until the heap is dug; an ice acorn stays but can't be reached.
  void Activate(platform::GameObject& obj);
  // Dug: the heap uncovers what it held, sinks and goes away.
  void Deactivate();

  // The player at the heap may dig it.
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // The covered object looks for its heap among its parent's children.
  static SnowHeapScript* AmongSiblings(platform::GameObject& object);

 private:
  platform::Routine Disable();
  void SetParts(bool on);
};

}  // namespace acorn
