#pragma once

#include "core/GameTypes.h"

namespace acorn {

// A thing of the forest the squirrel can pick up, carry, put down and eat: berries,
// mushrooms, acorns, bad food and branches. The player's actions reach the item only through
// this, so the item's own spawning rules stay with the item.
class IPickeable {
 public:
  virtual ~IPickeable() = default;
  // Goes to the player's pick slot.
  virtual void Pick() = 0;
  // Leaves the pick slot and lies where the player stands.
  virtual void Drop() = 0;
  // Is eaten or stored: disappears, to grow back later.
  virtual void Respawn(bool instant) = 0;

  virtual ItemResource resource() const = 0;
  virtual int quality() const = 0;  // satiety (and health) a meal of it gives
  virtual int itemId() const = 0;
  // Can be eaten (bad food too, which is eaten to the squirrel's harm).
  virtual bool isFood() const = 0;
};

}  // namespace acorn
