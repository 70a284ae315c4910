#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace acorn {

class PlayerScript;

// The squirrel's reach: a trigger volume a little larger than its body, on its own child
// object so that only it (and not the walking capsule) tells the player what is within reach.
class PlayerReach : public platform::Component {
 public:
  platform::Ref<PlayerScript> player;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace acorn
