/*
 * Keeps a house's stores of food and branches and shows them through the heap, the nest, the mate
 * and the HUD. ItemDrop sorts the carried item into StoreFood or StoreBranch, and EatFromHeap
 * takes food out again; each changes the numbers first and then calls HouseStateUpdate, which
 * derives from them what is shown. The entrance trigger only offers the way in, while PlayerEnters
 * makes this the player's house. The button, the texts and the billboards are reached through
 * ZoneLink and PlayerManager, so they are common to the houses.
 */
#include "world/House.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "core/SoundManager.h"
#include "family/ChildManager.h"
#include "family/HouseWife.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "services/AnalyticsScript.h"
#include "world/ItemScript.h"
#include "world/PlayerBody.h"
#include "world/SeasonManager.h"
#include "world/ZoneLink.h"

namespace acorn {

namespace {

void SetShown(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

bool House::IsFamilyHouse() const {
  PlayerManager* pm = Managers::playerManager.get();
  return pm && pm->familyHouseId == houseId;
}

// Compares the current level with the second season scene; without either manager the answer is
// false, so the code treats the scene as not winter.
bool House::WinterScene() const {
  ScreenState* wm = Managers::screen.get();
  SeasonManager* sm = Managers::seasonManager.get();
  return wm && sm && wm->levelName == sm->seasonScenes[1];
}

// The text has two meanings: the durability in percent once the nest stands, the branches laid so
// far while it is being built.
std::string House::NestText() const {
  if (haveNest) return std::to_string(nestDurability) + "%";
  return std::to_string(curNest) + "/" + std::to_string(completeNest);
}

std::string House::HeapText() const {
  return std::to_string(curFood) + "/" + std::to_string(maxFood);
}

// ---------------------------------------------------------------- the nest

void House::WearNest(int wear) {
  if (!haveNest) return;
  // Changes the numbers only; the mesh and the text follow at the next HouseStateUpdate. With 3
  // left, a wear of 5 is clamped to 0, the nest is lost and building starts again from no
  // branches.
  nestDurability = std::clamp(nestDurability - wear, 0, kNestDurabilityMax);
  if (nestDurability > 0) return;
  haveNest = false;
  curNest = 0;
}

void House::PlayerEnters() {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm) return;
  pm->house = this;
  playerVisited = true;
  WearNest(pm->houseDurabilityPerEnter);
}

// ---------------------------------------------------------------- storing

void House::ItemDrop() {
  platform::GameObject* carried = ZoneLink::CarriedObject();
  ItemScript* item = carried ? carried->GetComponent<ItemScript>() : nullptr;
  if (!item) return;
  bool branch = item->itemId == ItemResource::BRANCH;
  // Only food with an id below 10 may go on the heap.
  bool goodFood = item->isFood && ToInt(item->itemId) < 10;
  if (!goodFood && !(branch && !item->isFood)) {
    // Bad food and anything that is neither food nor a branch stay on the floor.
    item->Drop();
    return;
  }
  int amount = 0;
  if (goodFood) {
    // The quest event gets the item's own points, without the bonus that StoreFood adds.
    amount = item->points;
    StoreFood(*item);
  } else {
    // The quest event gets the quality even while a nest is being built, when the branch counts as
    // one step.
    amount = item->quality;
    StoreBranch(*item);
  }
  ZoneLink::ForgetItem(item->gameObject());
  ZoneLink::UpdatePlayerButtons();
  ZoneLink::SendQuestEvent(QuestEvent::DROP_IN_HOUSE, ToInt(item->itemId), amount);
}

void House::StoreFood(ItemScript& item) {
  PlayerManager* pm = Managers::playerManager.get();
  if (SoundManager* sound = Managers::soundManager.get()) {
    sound->PlayAudioClip(SoundIndex::COLLECT_SINGLE);
  }
  int bonus = pm ? pm->foodStoreQualityInc : 0;
  int stored = item.points + bonus;
  curFood += stored;
  // The running total takes the whole sum before the heap is capped: with 18 of 20 stored, an item
  // worth 5 adds 5 to the total while the heap stops at 20.
  if (pm) pm->totalCornForGame += stored;
  if (AnalyticsScript* stats = pm ? pm->analyticsScript.get() : nullptr) ++stats->foodCollected;
  curFood = std::min(curFood, maxFood);
  if (curFood > 0) SetShown(foodHeapObj.get(), true);
  if (pm) pm->ExpGain(pm->expForCollect);
  ZoneLink::RefreshBars(false, false, true);
  HouseStateUpdate();
  // Drop gives the item back its base scale, the size from which Respawn's routine then shrinks it
  // away.
  item.Drop();
  item.Respawn(false);
}

void House::StoreBranch(ItemScript& item) {
  // A standing nest gains the branch's quality, up to 100. Without one each branch is a single
  // step whatever its quality: at 19 of 20 the next one completes the nest, sets it to 100 and
  // clears the counter.
  if (haveNest) {
    nestDurability = std::clamp(nestDurability + item.quality, 0, kNestDurabilityMax);
  } else {
    curNest += 1;
    if (curNest >= completeNest) {
      nestDurability = kNestDurabilityMax;
      curNest = 0;
      haveNest = true;
      if (nestMesh) nestMesh->SetEnabled(true);
      // A button already on the screen keeps its present offer.
      if (!ZoneLink::SpecialButtonShown()) ZoneLink::ShowSpecialButton(ZoneLink::SpecialState());
    }
  }
  PlayerManager* pm = Managers::playerManager.get();
  if (pm) pm->ExpGain(pm->expForCollect);
  ZoneLink::RefreshBars(false, false, true);
  HouseStateUpdate();
  item.Respawn(false);
}

// ---------------------------------------------------------------- eating

void House::EatFromHeap() {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || curFood <= 0) return;
  // The multiplier is cut to a whole number, so 1.5 works as 1.
  int m = static_cast<int>(pm->foodFromHeapMultiplier);
  // A full portion only for a player who lacks more than one portion of hunger or health.
  if (pm->curHungry >= pm->maxHungry - kHeapPortion * m &&
      pm->curHealth >= pm->maxHealth - kHeapPortion * m)
    return;
  // The last food may be less than a portion: with 4 left the player gains 4 times the multiplier
  // and the heap ends at 0. The quest event gets the portion without the multiplier.
  int portion = std::min(kHeapPortion, curFood);
  ZoneLink::StartHeapEating();
  pm->curHungry = std::min(pm->maxHungry, pm->curHungry + portion * m);
  pm->curHealth = std::min(pm->maxHealth, pm->curHealth + portion * m);
  curFood -= portion;
  ZoneLink::RefreshBars(true, true, false);
  ZoneLink::SendQuestEvent(QuestEvent::FOOD_EATED, 0, portion);
  pm->ExpGain(pm->expForEat);
  ZoneLink::RefreshBars(false, false, true);
  ZoneLink::UpdatePlayerButtons();
  HouseStateUpdate();
}

// ---------------------------------------------------------------- what the house shows

void House::HouseStateUpdate() {
  ZoneLink::SetHouseNestText(NestText());
  if (nestMesh) nestMesh->SetEnabled(haveNest);
  // Sleeping needs a nest, so the offer is withdrawn when the nest is gone; other offers stay.
  if (!haveNest && ZoneLink::SpecialButtonShown() &&
      ZoneLink::SpecialState() == SpecialButtonState::SLEEP)
    ZoneLink::HideSpecialButton();
  UpdateHeap();
  PlayerManager* pm = Managers::playerManager.get();
  bool family = IsFamilyHouse();
  bool mateHere = pm && pm->haveWife && family;
  // The billboard is shared, so it follows the house updated last, while wifeObj is this house's
  // own.
  if (pm) SetShown(pm->wifeBillboard.get(), mateHere);
  SetShown(wifeObj.get(), mateHere);
  ChildManager* cm = Managers::childManager.get();
  bool haveChild = cm && cm->childStage != 0;
  // A child lives at home in winter only; in summer it is its own figure.
  SetShown(kidObj.get(), WinterScene() && haveChild && family);
  // Only the house the player is in tells the child where to be.
  if (!pm || !pm->insideHouse || !cm || pm->house.get() != this) return;
  // Outside winter a child in BACK_SITTING is seated in the nest of whichever house the player is
  // in; otherwise it sits only in the family house. In the remaining cases, winter included, it is
  // disabled.
  bool riding = cm->state == ChildState::BACK_SITTING;
  if (haveChild && (family || riding) && !WinterScene())
    cm->ChangeState(ChildState::NEST_SITTING);
  else
    cm->ChangeState(ChildState::DISABLED);
}

// The mate in this house learns whether a child may come; the house keeps the answer too.
void House::SetChildAllowed(bool allowed) {
  childAllowed_ = allowed;
  HouseWife* mate = wifeObj ? wifeObj->GetComponent<HouseWife>() : nullptr;
  if (mate) mate->enableChild = allowed;
}

float House::Fill() const {
  // 16 of 20 gives 0.8. A house with no capacity counts as full, which avoids dividing by zero.
  return maxFood > 0 ? static_cast<float>(curFood) / static_cast<float>(maxFood) : 1.0f;
}

void House::ShapeHeap() {
  platform::GameObject* heap = foodHeapObj.get();
  if (!heap) return;
  heap->SetActive(curFood > 0);
  PlayerManager* pm = Managers::playerManager.get();
  // The scale and tiling limits live in PlayerManager; without it the heap is shown at the size it
  // has.
  if (curFood <= 0 || !pm) return;
  float fill = Fill();
  heap->transform().SetLocalScale(
      glm::vec3(glm::mix(pm->foodHeapStartScale, pm->foodHeapEndScale, fill)));
  if (auto* renderer = heap->GetComponentInChildren<platform::MeshRenderer>(true)) {
    float tile = glm::mix(pm->foodHeapStartTile, pm->foodHeapEndTile, fill);
    renderer->material().mainTextureScale = glm::vec2(tile);
  }
  ShowHeapPieces(*heap, fill);
}

// A heap made of pieces of food shows as many of them as its share of the house is full, from
// the pile's foot up; at least one while any food is stored.
void House::ShowHeapPieces(platform::GameObject& heap, float fill) {
  const auto& pieces = heap.children();
  if (pieces.empty()) return;
  auto count = static_cast<float>(pieces.size());
  // Rounding up keeps a small store visible: with 7 pieces, 1 of 20 gives 0.35 and shows 1 piece,
  // 16 of 20 gives 5.6 and shows 6.
  auto shown = static_cast<size_t>(std::ceil(std::clamp(fill, 0.0f, 1.0f) * count));
  shown = std::max<size_t>(shown, 1);
  for (size_t i = 0; i < pieces.size(); ++i)
    pieces[i]->SetActive(i < shown);
}

void House::UpdateHeap() {
  PlayerManager* pm = Managers::playerManager.get();
  platform::GameObject* billboard = pm ? pm->foodHeapBillboard.get() : nullptr;
  // The heap is shaped before the early return below, so that an emptied one is hidden too.
  ShapeHeap();
  if (curFood <= 0) {
    SetShown(billboard, false);
    SetChildAllowed(false);
    return;
  }
  // foodForChild is compared with the filled share, not with an amount of food: at 0.5 a house for
  // 20 needs 10.
  SetChildAllowed(pm && Fill() >= pm->foodForChild && IsFamilyHouse());
  SetShown(billboard, true);
  ZoneLink::SetFoodHeapText(HeapText());
}

// ---------------------------------------------------------------- the entrance zone

void House::Start() {
  if (nestMesh) nestMesh->SetEnabled(haveNest);
  // Shapes only this house's own heap; the shared billboard and texts are left to
  // HouseStateUpdate.
  ShapeHeap();
}

void House::OnTriggerEnter(platform::Collider& other) {
  if (!IsPlayerBody(other)) return;
  playerInZone_ = true;
  ZoneLink::SetTargetHouse(this);
  ZoneLink::ShowSpecialButton(SpecialButtonState::ENTER_HOME);
}

void House::OnTriggerExit(platform::Collider& other) {
  // Cleared before the returns below, so the flag is right even when the player is inside or
  // asleep.
  if (IsPlayerBody(other)) playerInZone_ = false;
  PlayerManager* pm = Managers::playerManager.get();
  // While the player is inside or asleep, the button and the billboards stay as they are.
  if (!pm || pm->insideHouse || pm->sleeping) return;
  // A body that went straight into another house's zone keeps that house's offer.
  if (ZoneLink::TargetHouse() != this && ZoneLink::SpecialState() == SpecialButtonState::ENTER_HOME)
    return;
  ZoneLink::HideSpecialButton();
  SetShown(pm->foodHeapBillboard.get(), false);
  SetShown(pm->wifeBillboard.get(), false);
}

}  // namespace acorn
