#pragma once

namespace acorn {

// Something the player can carry: taken onto the pick slot, put down at the player's feet.
class IPickeable {
 public:
  virtual ~IPickeable() = default;
  virtual void Pick() = 0;
  virtual void Drop() = 0;
};

}  // namespace acorn
