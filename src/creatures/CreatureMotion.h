#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
}

namespace acorn {

// Moves a creature's body (a child of the creature) by its animator's state: a gait bob that
// follows "speed", a lunge on attack, a flinch when hurt, a roll onto its side when it dies, a
// slow breath at rest. A serpent sways instead of bobbing.
class CreatureMotion : public platform::Component {
 public:
  platform::Ref<platform::Animator> animator;  // the creature's
  float size = 1.0f;                           // body length, metres
  bool serpent = false;

  void LateUpdate() override;

 private:
  float phase_ = 0.0f;
};

}  // namespace acorn
