/*
 * Passes trigger enter and exit events to the player, ignoring them while none is set.
 */
#include "player/PlayerReach.h"

#include "player/PlayerScript.h"

namespace acorn {

void PlayerReach::OnTriggerEnter(platform::Collider& other) {
  if (player) player->ReachEnter(other);
}

void PlayerReach::OnTriggerExit(platform::Collider& other) {
  if (player) player->ReachExit(other);
}

}  // namespace acorn
