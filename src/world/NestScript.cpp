/*
 * Offers the sleep button while a tired player stands by the nest, and takes it back on exit
 * unless the player is in a house or asleep.
 */
#include "world/NestScript.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "world/PlayerBody.h"
#include "world/ZoneLink.h"

namespace acorn {

void NestScript::OnTriggerStay(platform::Collider& other) {
  if (!IsPlayerBody(other)) return;
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || ZoneLink::SpecialButtonShown()) return;
  if (pm->curSleep < pm->sleepEnableValue) ZoneLink::ShowSpecialButton(SpecialButtonState::SLEEP);
}

void NestScript::OnTriggerExit(platform::Collider&) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || pm->insideHouse || pm->sleeping) return;
  // A button that another zone has put up is left alone.
  if (ZoneLink::SpecialState() == SpecialButtonState::SLEEP) ZoneLink::HideSpecialButton();
  if (pm->foodHeapBillboard) pm->foodHeapBillboard->SetActive(false);
}

}  // namespace acorn
