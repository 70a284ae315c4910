#pragma once

#include "platform/core/Component.h"

namespace acorn {

// The collectible items of the season scenes and the ice acorns.
class ItemManager : public platform::Component {
 public:
  void Init();
};

}  // namespace acorn
