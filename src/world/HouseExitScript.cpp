/*
 * Offers EXIT_HOME while the player's body is in the zone. Leaving the zone hides the button only
 * while insideHouse is set, so an offer made outside is kept.
 */
#include "world/HouseExitScript.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "world/PlayerBody.h"
#include "world/ZoneLink.h"

namespace acorn {

void HouseExitScript::OnTriggerEnter(platform::Collider& other) {
  if (!IsPlayerBody(other)) return;
  ZoneLink::ShowSpecialButton(SpecialButtonState::EXIT_HOME);
}

void HouseExitScript::OnTriggerExit(platform::Collider& other) {
  if (!IsPlayerBody(other)) return;
  PlayerManager* pm = Managers::playerManager.get();
  if (pm && pm->insideHouse) ZoneLink::HideSpecialButton();
}

}  // namespace acorn
