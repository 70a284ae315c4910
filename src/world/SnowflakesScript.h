#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class ParticleSystem;
}

namespace acorn {

// The winter forest's snow: an emitter just ahead of and above the player that falls in spells
// and pauses, never inside a house.
class SnowflakesScript : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;
  platform::Ref<platform::ParticleSystem> snow;
  float offsetForward = 10.0f;
  float offsetY = 5.0f;
  float snowFlakesCooldown = 0.0f;
  bool snowFlakesEnabled = false;

  void Start() override;
  void Update() override;

 private:
  platform::Routine Spells();
  bool PlayerInside() const;
  void SetSnowing(bool on);
};

}  // namespace acorn
