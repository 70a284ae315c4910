#pragma once

#include "platform/core/Component.h"

namespace acorn {

// A mark on a creature's walking route; the creature may pause at it.
class WayPoint : public platform::Component {
 public:
  bool stopHere = true;
};

}  // namespace acorn
