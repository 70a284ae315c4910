#pragma once

#include "family/FamilyHideScript.h"

namespace acorn {

// A wild mate waiting in the summer forest. Its own trigger (on the mate layer) is what the
// player's reach meets; far from the player it hides like any family figure, without a marker.
class OutsideWife : public FamilyHideScript {
 protected:
  bool HasIcon() const override { return false; }
};

}  // namespace acorn
