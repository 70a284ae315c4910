#include "world/ZoneLink.h"

#include "core/QuestEvents.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerScript.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/SnowHeapScript.h"

namespace acorn {

namespace {

WindowManager* Windows() {
  return Managers::windowManager.get();
}

// Null before the game has started (or after it ended): then there is nothing to keep.
ZoneLinkState* State() {
  WindowManager* wm = Windows();
  return wm ? &wm->zoneLink : nullptr;
}

const std::string& NoText() {
  static const std::string empty;
  return empty;
}

WindowGame* Hud() {
  WindowManager* wm = Windows();
  return wm ? wm->windowGame.get() : nullptr;
}

PlayerScript* Player() {
  PlayerManager* pm = Managers::playerManager.get();
  return pm ? pm->playerScript.get() : nullptr;
}

void Erase(std::vector<platform::Ref<platform::GameObject>>& list, const platform::GameObject& o) {
  std::erase_if(list, [&o](const auto& ref) { return ref.get() == &o; });
}

}  // namespace

void ZoneLink::ShowSpecialButton(SpecialButtonState state) {
  if (WindowManager* wm = Windows()) wm->ShowSpecialButton(state);
}

void ZoneLink::HideSpecialButton() {
  if (WindowManager* wm = Windows()) wm->HideSpecialButton();
}

bool ZoneLink::SpecialButtonShown() {
  WindowManager* wm = Windows();
  return wm && wm->Shown(wm->specialButton);
}

SpecialButtonState ZoneLink::SpecialState() {
  WindowManager* wm = Managers::windowManager.get();
  return wm ? wm->specialButtonState : SpecialButtonState::DISABLE;
}

void ZoneLink::SetSpecialState(SpecialButtonState state) {
  if (WindowManager* wm = Managers::windowManager.get()) wm->specialButtonState = state;
}

void ZoneLink::ShowHousePanel(bool shown) {
  WindowGame* hud = Hud();
  if (hud && hud->canvas) hud->canvas->SetActive(hud->houseNestPanel, shown);
}

bool ZoneLink::HousePanelShown() {
  WindowGame* hud = Hud();
  return hud && hud->canvas && hud->canvas->ActiveSelf(hud->houseNestPanel);
}

void ZoneLink::SetHouseNestText(const std::string& text) {
  if (ZoneLinkState* state = State()) state->houseNestText = text;
  WindowGame* hud = Hud();
  if (hud && hud->canvas) hud->canvas->SetText(hud->houseNestText, text);
}

const std::string& ZoneLink::HouseNestText() {
  WindowGame* hud = Hud();
  if (hud && hud->canvas && hud->canvas->Valid(hud->houseNestText))
    return hud->canvas->Text(hud->houseNestText);
  ZoneLinkState* state = State();
  return state ? state->houseNestText : NoText();
}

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
  return player && player->picked ? player->pickedItemObj.get() : nullptr;
}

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
    for (const char* still : {"horIdle", "move", "horMove", "fly", "idle"})
      animator->SetBool(still, false);
    animator->SetBool("eat", true);
  }
  player->StartPause(ActionPauseType::EAT);
}

void ZoneLink::RefreshBars(bool health, bool hunger, bool exp) {
  WindowGame* hud = Hud();
  if (!hud) return;
  if (health) hud->HealthBarUpdate();
  if (hunger) hud->HungryBarUpdate();
  if (exp) hud->EXPBarUpdate();
}

void ZoneLink::SendQuestEvent(QuestEvent event, int a, int b) {
  if (ZoneLinkState* state = State()) {
    state->lastEvent = event;
    state->lastA = a;
    state->lastB = b;
    state->sentCount += 1;
  }
  acorn::SendQuestEvent(event, a, b);
}

ZoneLink::SentEvent ZoneLink::LastQuestEvent() {
  ZoneLinkState* state = State();
  if (!state) return {};
  return {state->lastEvent, state->lastA, state->lastB, state->sentCount};
}

void ZoneLink::Reset() {
  if (ZoneLinkState* state = State()) *state = ZoneLinkState{};
}

}  // namespace acorn
