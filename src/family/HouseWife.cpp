#include "family/HouseWife.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "family/ChildManager.h"
#include "world/House.h"
#include "world/PlayerBody.h"
#include "world/SeasonManager.h"
#include "world/ZoneLink.h"

namespace acorn {

bool HouseWife::ChildOffered() const {
  PlayerManager* pm = Managers::playerManager.get();
  SeasonManager* sm = Managers::seasonManager.get();
  ChildManager* cm = Managers::childManager.get();
  if (!pm || !pm->haveWife || !enableChild) return false;
  if (sm && sm->curSeason == Season::WINTER) return false;
  if (cm && cm->childStage != 0) return false;
  House* house = pm->house.get();
  if (!house || house->maxFood <= 0 || !house->IsFamilyHouse()) return false;
  float share = static_cast<float>(house->curFood) / static_cast<float>(house->maxFood);
  return pm->foodForChild <= share;
}

void HouseWife::OnTriggerStay(platform::Collider& other) {
  if (!IsPlayerBody(other)) return;
  if (ChildOffered()) ZoneLink::ShowSpecialButton(SpecialButtonState::CHILD_CREATE);
}

// Only the player's leaving withdraws the offer: the child's own zone by the nest, growing or
// coming and going, would otherwise hide whatever the special button shows.
void HouseWife::OnTriggerExit(platform::Collider& other) {
  if (!IsPlayerBody(other)) return;
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->insideHouse) return;
  if (ZoneLink::SpecialState() != SpecialButtonState::SLEEP) ZoneLink::HideSpecialButton();
}

}  // namespace acorn
