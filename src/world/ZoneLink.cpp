/*
 * Passes requests from the forest's zones on to the screen state, the HUD or the player. Each call
 * looks its target up afresh through Managers, so no pointer is held here between calls. When the
 * target is missing, setters do nothing and getters return null, false, an empty text or a default
 * value. The texts and the last quest event are kept in the screen state's zoneLink member, and so
 * last only as long as that object.
 */
#include "world/ZoneLink.h"

#include "core/IQuests.h"

#include "core/IGameHud.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerScript.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/SnowHeapScript.h"

namespace acorn {

namespace {

ScreenState* Windows() {
  return Managers::screen.get();
}

// Null before the game has started (or after it ended): then there is nothing to keep.
ZoneLinkState* State() {
  ScreenState* wm = Windows();
  return wm ? &wm->zoneLink : nullptr;
}

// The text getters return references, so their fallback must be an object that outlives the call.
const std::string& NoText() {
  static const std::string empty;
  return empty;
}

IGameHud* Hud() {
  ScreenState* wm = Windows();
  return wm ? wm->Hud() : nullptr;
}

PlayerScript* Player() {
  PlayerManager* pm = Managers::playerManager.get();
  return pm ? pm->playerScript.get() : nullptr;
}

// Matches by address and removes every reference to the object, duplicates included.
void Erase(std::vector<platform::Ref<platform::GameObject>>& list, const platform::GameObject& o) {
  std::erase_if(list, [&o](const auto& ref) { return ref.get() == &o; });
}

}  // namespace

void ZoneLink::ShowSpecialButton(SpecialButtonState state) {
  if (ScreenState* wm = Windows()) wm->ShowSpecialButton(state);
}

void ZoneLink::HideSpecialButton() {
  if (ScreenState* wm = Windows()) wm->HideSpecialButton();
}

bool ZoneLink::SpecialButtonShown() {
  ScreenState* wm = Windows();
  return wm && wm->SpecialButtonShown();
}

SpecialButtonState ZoneLink::SpecialState() {
  ScreenState* wm = Managers::screen.get();
  return wm ? wm->specialButtonState : SpecialButtonState::DISABLE;
}

// Sets only the stored state; unlike ShowSpecialButton, it does not ask the screen to show the
// button.
void ZoneLink::SetSpecialState(SpecialButtonState state) {
  if (ScreenState* wm = Managers::screen.get()) wm->specialButtonState = state;
}

void ZoneLink::ShowHousePanel(bool shown) {
  IGameHud* hud = Hud();
  if (hud) hud->ShowHousePanel(shown);
}

bool ZoneLink::HousePanelShown() {
  IGameHud* hud = Hud();
  return hud && hud->HousePanelShown();
}

void ZoneLink::SetHouseNestText(const std::string& text) {
  // The copy is kept even when there is no HUD, so HouseNestText can still return the text.
  if (ZoneLinkState* state = State()) state->houseNestText = text;
  IGameHud* hud = Hud();
  if (hud) hud->SetHouseNestText(text);
}

const std::string& ZoneLink::HouseNestText() {
  IGameHud* hud = Hud();
  // The HUD's own text wins. The stored copy is used only when there is no HUD or it returns null.
  if (const std::string* shown = hud ? hud->HouseNestText() : nullptr) return *shown;
  ZoneLinkState* state = State();
  return state ? state->houseNestText : NoText();
}

// Held only in the state and not passed to the HUD, unlike the nest text.
void ZoneLink::SetFoodHeapText(const std::string& text) {
  if (ZoneLinkState* state = State()) state->foodHeapText = text;
}

const std::string& ZoneLink::FoodHeapText() {
  ZoneLinkState* state = State();
  return state ? state->foodHeapText : NoText();
}

void ZoneLink::SetTargetHouse(House* house) {
  if (PlayerScript* player = Player()) player->curTargetHouse = house;
}

House* ZoneLink::TargetHouse() {
  PlayerScript* player = Player();
  return player ? player->curTargetHouse.get() : nullptr;
}

void ZoneLink::SetSnowHeap(SnowHeapScript* heap) {
  if (PlayerScript* player = Player()) player->snowHeap = heap;
}

SnowHeapScript* ZoneLink::SnowHeap() {
  PlayerScript* player = Player();
  return player ? player->snowHeap.get() : nullptr;
}

platform::GameObject* ZoneLink::CarriedObject() {
  PlayerScript* player = Player();
  // The picked flag decides: a reference still set while the flag is off does not count as
  // carried.
  return player && player->picked ? player->pickedItemObj.get() : nullptr;
}

// Clears the item from both of the player's lists, since it may be in either. The buttons are not
// refreshed here; that takes a separate call to UpdatePlayerButtons.
void ZoneLink::ForgetItem(platform::GameObject& item) {
  PlayerScript* player = Player();
  if (!player) return;
  Erase(player->items, item);
  Erase(player->foods, item);
}

void ZoneLink::UpdatePlayerButtons() {
  if (PlayerScript* player = Player()) player->UpdateButtons();
}

void ZoneLink::StartHeapEating() {
  PlayerScript* player = Player();
  if (!player) return;
  if (platform::Animator* animator = player->_animator) {
    // The other pose flags are cleared before "eat" is set, so that none of them competes with it
    // in the animator.
    for (const char* still : {"horIdle", "move", "horMove", "fly", "idle"})
      animator->SetBool(still, false);
    animator->SetBool("eat", true);
  }
  // Outside the animator check, so the eating pause starts even for a player without an animator.
  player->StartPause(ActionPauseType::EAT);
}

void ZoneLink::RefreshBars(bool health, bool hunger, bool exp) {
  IGameHud* hud = Hud();
  if (!hud) return;
  if (health) hud->HealthBarUpdate();
  if (hunger) hud->HungryBarUpdate();
  if (exp) hud->EXPBarUpdate();
}

void ZoneLink::SendQuestEvent(QuestEvent event, int a, int b) {
  // Recorded before the event is passed on, so code that reacts to it already finds it in
  // LastQuestEvent. Without a screen state the event is still sent, but not recorded.
  if (ZoneLinkState* state = State()) {
    state->lastEvent = event;
    state->lastA = a;
    state->lastB = b;
    state->sentCount += 1;
  }
  // The qualifier is needed: a plain SendQuestEvent would name this method and call it again
  // without end.
  acorn::SendQuestEvent(event, a, b);
}

ZoneLink::SentEvent ZoneLink::LastQuestEvent() {
  ZoneLinkState* state = State();
  // The default result carries a real event value, so callers should look at count: 0 means
  // nothing has been recorded.
  if (!state) return {};
  return {state->lastEvent, state->lastA, state->lastB, state->sentCount};
}

// Puts the stored texts, last event and count back to their defaults. The player's target house
// and snow heap stay, as does any text the HUD holds, which HouseNestText would still return.
void ZoneLink::Reset() {
  if (ZoneLinkState* state = State()) *state = ZoneLinkState{};
}

}  // namespace acorn
