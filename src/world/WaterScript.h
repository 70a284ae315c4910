#pragma once

#include "platform/core/Component.h"

namespace acorn {

// The bank of a pond: a thirsty player standing in it may drink.
class WaterScript : public platform::Component {
 public:
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace acorn
