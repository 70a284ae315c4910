/*
 * Finds the player's squirrel through the player manager and tells whether a collider sits on it
 * or anywhere below it, by walking up the parents.
 */
#include "world/PlayerBody.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/physics/Collider.h"

namespace acorn {

platform::GameObject* PlayerObject() {
  PlayerManager* pm = Managers::playerManager.get();
  return pm ? pm->squirrel.get() : nullptr;
}

bool IsPlayerBody(const platform::Collider& collider) {
  platform::GameObject* player = PlayerObject();
  if (!player) return false;
  for (const platform::GameObject* o = &collider.gameObject(); o; o = o->parent()) {
    if (o == player) return true;
  }
  return false;
}

}  // namespace acorn
