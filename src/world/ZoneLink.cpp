#include "world/ZoneLink.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/SnowHeapScript.h"

namespace acorn {

namespace {

// What the zones have told the HUD and the player, kept here until those sides take it over.
struct Held {
  std::string houseNestText;
  std::string foodHeapText;
  platform::Ref<House> targetHouse;
  platform::Ref<SnowHeapScript> snowHeap;
  ZoneLink::SentEvent lastEvent;
};

Held& held() {
  static Held h;
  return h;
}

WindowManager* Windows() {
  return Managers::windowManager.get();
}

WindowGame* Hud() {
  WindowManager* wm = Windows();
  return wm ? wm->windowGame.get() : nullptr;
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
  held().houseNestText = text;
  WindowGame* hud = Hud();
  if (hud && hud->canvas) hud->canvas->SetText(hud->houseNestText, text);
}

const std::string& ZoneLink::HouseNestText() {
  WindowGame* hud = Hud();
  if (hud && hud->canvas && hud->canvas->Valid(hud->houseNestText))
    return hud->canvas->Text(hud->houseNestText);
  return held().houseNestText;
}

void ZoneLink::SetFoodHeapText(const std::string& text) {
  held().foodHeapText = text;
}

const std::string& ZoneLink::FoodHeapText() {
  return held().foodHeapText;
}

void ZoneLink::SetTargetHouse(House* house) {
  held().targetHouse = house;
}

House* ZoneLink::TargetHouse() {
  return held().targetHouse.get();
}

void ZoneLink::SetSnowHeap(SnowHeapScript* heap) {
  held().snowHeap = heap;
}

SnowHeapScript* ZoneLink::SnowHeap() {
  return held().snowHeap.get();
}

platform::GameObject* ZoneLink::CarriedObject() {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->slotToPick) return nullptr;
  // What the player carries hangs under its pick slot.
  for (const auto& child : pm->slotToPick->children()) {
    if (child->GetComponent<ItemScript>()) return child.get();
  }
  return nullptr;
}

void ZoneLink::ForgetItem(platform::GameObject&) {}

void ZoneLink::UpdatePlayerButtons() {}

void ZoneLink::StartHeapEating() {}

void ZoneLink::RefreshBars(bool health, bool hunger, bool exp) {
  WindowGame* hud = Hud();
  if (!hud) return;
  if (health) hud->HealthBarUpdate();
  if (hunger) hud->HungryBarUpdate();
  if (exp) hud->EXPBarUpdate();
}

void ZoneLink::SendQuestEvent(QuestEvent event, int a, int b) {
  SentEvent& last = held().lastEvent;
  last.event = event;
  last.a = a;
  last.b = b;
  last.count += 1;
}

const ZoneLink::SentEvent& ZoneLink::LastQuestEvent() {
  return held().lastEvent;
}

void ZoneLink::Reset() {
  held() = Held{};
}

}  // namespace acorn
