#pragma once

#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Collider;
class Halo;
class MeshRenderer;
}  // namespace platform

namespace acorn {

// An ice acorn of the winter forest, sometimes under a snow heap; found once for the game.
class IceCornScript : public platform::Component {
 public:
  platform::Ref<platform::MeshRenderer> meshRenderer;
  platform::Ref<platform::Halo> glow;
  platform::Ref<platform::Collider> collider;
  bool isPicked = false;
  int spawnRadius = 120;
  bool isBurried = false;
  float distance = std::numeric_limits<float>::max();

  void Start() override;
  void Activate();
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  platform::Routine WaitForLoad();
  platform::Routine IdleHalo();
  platform::Routine Idle();
};

}  // namespace acorn
