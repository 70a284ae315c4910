/*
 * Offers the drink button while a thirsty player is at the water; a button already shown is left
 * alone, and on exit the button is hidden if it is the drink one.
 */
#include "world/WaterScript.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "world/PlayerBody.h"
#include "world/ZoneLink.h"

namespace acorn {

void WaterScript::OnTriggerStay(platform::Collider& other) {
  if (!IsPlayerBody(other)) return;
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->thirsty || ZoneLink::SpecialButtonShown()) return;
  ZoneLink::ShowSpecialButton(SpecialButtonState::DRINK);
}

void WaterScript::OnTriggerExit(platform::Collider& other) {
  if (!IsPlayerBody(other)) return;
  if (ZoneLink::SpecialState() == SpecialButtonState::DRINK) ZoneLink::HideSpecialButton();
}

}  // namespace acorn
