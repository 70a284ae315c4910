#pragma once

#include "platform/core/Component.h"

namespace acorn {

// The zone by the opening inside a house: standing in it offers the way out.
class HouseExitScript : public platform::Component {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace acorn
