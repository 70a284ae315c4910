#include "player/PlayerScript.h"

#include <algorithm>

#include "core/GameMath.h"
#include "core/IGameHud.h"
#include "core/IQuests.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "family/ChildManager.h"
#include "family/ChildScript.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerScriptShared.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/ZoneLink.h"

// The player's eating and carrying, its buttons and what its reach zone holds.

namespace acorn {

using namespace player_script;

// ---------------------------------------------------------------- eating and carrying

platform::GameObject* PlayerScript::FirstEdibleFood() const {
  for (const auto& ref : foods) {
    platform::GameObject* food = ref.get();
    if (!food) continue;
    ItemScript* item = food->GetComponent<ItemScript>();
    if (item && item->isFood) return food;
  }
  return nullptr;
}

void PlayerScript::EatButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || !OnFooting()) return;
  platform::GameObject* food = FirstEdibleFood();
  if (food)
    Eat(*food, *food->GetComponent<ItemScript>());
  else if (pm->insideHouse && pm->house)
    pm->house->EatFromHeap();
  UpdateButtons();
}

// The paws hold one thing: a different carried item is put down before the food is taken up,
// and the food is eaten exactly once.
void PlayerScript::Eat(platform::GameObject& food, ItemScript& item) {
  PlayerManager& pm = *Player();
  if (pickedItemObj.get() != &food) {
    if (picked) PutDownCarried();
    pickedItemObj = &food;
    item.Pick();
  }
  Bool("horIdle", false);
  Bool("move", false);
  Bool("horMove", false);
  Bool("fly", false);
  StartPause(ActionPauseType::EAT);
  Bool("idle", false);
  Bool("eat", true);
  item.Respawn(false);

  int quality = item.quality;
  if (item.itemId == ItemResource::BAD_FOOD) {
    if (poisonParticle) poisonParticle->Play();
    Damage(-quality, false);
  } else {
    pm.curHealth = std::min(pm.maxHealth, pm.curHealth + quality);
  }
  // Bad food has a negative quality: satiety stays within 0 ... max, and the quest hears the
  // change that really happened.
  int hungerBefore = pm.curHungry;
  pm.curHungry = std::clamp(pm.curHungry + quality, 0, std::max(0, pm.maxHungry));
  SendQuestEvent(QuestEvent::FOOD_EATED, ToInt(item.itemId), pm.curHungry - hungerBefore);
  IGameHud* hud = Hud();
  if (hud) {
    hud->HealthBarUpdate();
    hud->HungryBarUpdate();
  }
  pm.ExpGain(pm.expForEat);  // refreshes the experience bar

  if (picked && hud) hud->SetPickSprite(false);
  picked = false;
  pickedItemObj = nullptr;
  Forget(items, &food);
  Forget(foods, &food);
}

void PlayerScript::PutDownCarried() {
  if (ItemScript* carried = pickedItem()) carried->Drop();
  picked = false;
  pickedItemObj = nullptr;
  if (IGameHud* hud = Hud()) hud->SetPickSprite(false);
}

void PlayerScript::PickButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || !OnFooting()) return;
  if (picked && pm->insideHouse && pm->house) {
    // Inside, what is carried goes into the house's store.
    pm->house->ItemDrop();
    picked = false;
    pickedItemObj = nullptr;
    if (IGameHud* hud = Hud()) hud->SetPickSprite(false);
  } else if (picked) {
    PutDownCarried();
  } else {
    for (const auto& ref : items) {
      ItemScript* item = ref ? ref->GetComponent<ItemScript>() : nullptr;
      if (!item) continue;
      pickedItemObj = ref;
      picked = true;
      if (IGameHud* hud = Hud()) hud->SetPickSprite(true);
      item->Pick();
      break;
    }
  }
  UpdateButtons();
}

void PlayerScript::UpdateButtons() {
  PlayerManager* pm = Player();
  if (!pm) return;
  buttons.pick = !items.empty();
  ItemScript* carried = picked ? pickedItem() : nullptr;
  bool carriesFood = carried && carried->isFood;
  bool foodNearby = FirstEdibleFood() != nullptr;
  IGameHud* hud = Hud();
  if (pm->insideHouse) {
    bool houseFood = pm->house && pm->house->curFood > 0;
    buttons.eat = (foodNearby || houseFood) ? (!carried || carriesFood) : carriesFood;
  } else if ((!foodNearby && !carried) || (carried && !carriesFood)) {
    buttons.eat = false;
    if (hud) hud->HideChildEatButton();
  } else {
    ChildManager* cm = Family();
    bool riding = cm && cm->state == ChildState::BACK_SITTING;
    buttons.eat = !(riding && HaveChild());
    ChildEatOffer(carried);
  }
  if (hud) hud->SetActionButtons(buttons.eat, buttons.pick);
  MateOffer();
}

// Outside, with food about: the child may be sent to eat the first good food on the ground.
void PlayerScript::ChildEatOffer(ItemScript* carried) {
  IGameHud* hud = Hud();
  ChildManager* cm = Family();
  ChildScript* child = cm ? cm->child.get() : nullptr;
  if (!hud) return;
  if (!HaveChild() || !child) {
    hud->HideChildEatButton();
    return;
  }
  if (cm->state != ChildState::FOLLOWING && cm->state != ChildState::IDLE) {
    hud->HideChildEatButton();
    return;
  }
  // A choice the child has eaten (growing back) or the player has taken up is forgotten, and
  // the next food in reach is offered at once: feeding stays possible while food is about.
  ItemScript* chosen = child->curFood.get();
  if (chosen && (chosen == carried || !chosen->respawned)) child->curFood = nullptr;
  for (const auto& ref : foods) {
    ItemScript* item = ref ? ref->GetComponent<ItemScript>() : nullptr;
    if (!item || !item->isFood || item->itemId == ItemResource::BAD_FOOD || item == carried ||
        item->state != ItemState::IDLE)
      continue;
    child->curFood = item;
    hud->ShowChildEatButton();
    return;
  }
  hud->HideChildEatButton();
}

// In a wild mate's zone while the family quest is open, the special button offers the mate.
void PlayerScript::MateOffer() {
  if (haveFamilyObj && MateQuestOpen()) {
    ZoneLink::ShowSpecialButton(SpecialButtonState::FAMILY_CREATE);
    return;
  }
  if (ZoneLink::SpecialState() == SpecialButtonState::FAMILY_CREATE) ZoneLink::HideSpecialButton();
}

void PlayerScript::Forget(std::vector<platform::Ref<platform::GameObject>>& list,
                          const platform::GameObject* object) {
  std::erase_if(list, [object](const auto& ref) { return !ref || ref.get() == object; });
}

void PlayerScript::ReachEnter(platform::Collider& other) {
  platform::GameObject& object = other.gameObject();
  platform::Ref<platform::GameObject> ref(&object);
  if (ItemScript* item = object.GetComponent<ItemScript>()) {
    if (std::find(items.begin(), items.end(), ref) == items.end()) items.push_back(ref);
    if (item->isFood && std::find(foods.begin(), foods.end(), ref) == foods.end())
      foods.push_back(ref);
  }
  if (object.layer() == platform::layers::kMateZone) {
    curFamilyObj = &object;
    haveFamilyObj = true;
  }
  UpdateButtons();
}

void PlayerScript::ReachExit(platform::Collider& other) {
  platform::GameObject& object = other.gameObject();
  Forget(items, &object);
  Forget(foods, &object);
  if (object.layer() == platform::layers::kMateZone) {
    curFamilyObj = nullptr;
    haveFamilyObj = false;
  }
  UpdateButtons();
}

}  // namespace acorn
