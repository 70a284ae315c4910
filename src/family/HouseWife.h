#pragma once

#include "platform/core/Component.h"

namespace platform {
class Collider;
}

namespace acorn {

// The mate at home. While the player stands by it in the family house, with enough food stored
// and no child yet, the special button offers a child.
class HouseWife : public platform::Component {
 public:
  bool enableChild = false;  // written by the house's state refresh

  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  // Whether the child button may show now.
  bool ChildOffered() const;
};

}  // namespace acorn
