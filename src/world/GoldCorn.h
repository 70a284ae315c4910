#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Halo;
class MeshRenderer;
}  // namespace platform

namespace acorn {

// A golden acorn hidden in the summer forest; each can be found once in the whole game.
class GoldCorn : public platform::Component {
 public:
  platform::Ref<platform::MeshRenderer> meshRenderer;
  platform::Ref<platform::Halo> glow;
  int cornId = 0;
  bool isPiked = false;
  int spawnRadius = 120;

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  platform::Routine Idle();
  void Show(bool shown);
};

}  // namespace acorn
