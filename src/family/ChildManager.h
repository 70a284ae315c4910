#pragma once

#include "platform/core/Component.h"

namespace acorn {

// The child's growth and the child commands of the HUD.
class ChildManager : public platform::Component {
 public:
  void Init();
};

}  // namespace acorn
