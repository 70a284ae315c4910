#pragma once

#include "platform/core/Component.h"

namespace acorn {

// A patrol marker: a child of a creature's way-point parent.
class WayPoint : public platform::Component {
 public:
  bool stopHere = true;  // the creature rests when it reaches this point
};

}  // namespace acorn
