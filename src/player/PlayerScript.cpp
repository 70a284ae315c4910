#include "player/PlayerScript.h"

#include <algorithm>

#include "core/GameMath.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SoundManager.h"
#include "creatures/AIScript.h"
#include "family/ChildManager.h"
#include "family/ChildScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/EnemyBar.h"
#include "player/HudLink.h"
#include "player/IDamageable.h"
#include "player/OrbitCamera.h"
#include "player/PlayerMove.h"
#include "quests/QuestEvents.h"
#include "quests/QuestManager.h"
#include "services/AdScript.h"
#include "services/AnalyticsScript.h"
#include "services/ServiceHub.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "world/House.h"
#include "world/ItemManager.h"
#include "world/ItemScript.h"
#include "world/SeasonManager.h"
#include "world/SnowHeapScript.h"
#include "world/ZoneLink.h"

namespace acorn {

namespace {

constexpr float kTick = 0.1f;
constexpr int kRespawnSleep = 100;

PlayerManager* Player() {
  return Managers::playerManager.get();
}

bool IsPause(ActionPauseType p, std::initializer_list<ActionPauseType> kinds) {
  return std::find(kinds.begin(), kinds.end(), p) != kinds.end();
}

bool ShowsProgress(ActionPauseType p) {
  return IsPause(p, {ActionPauseType::EAT, ActionPauseType::DRINKING, ActionPauseType::DIGGING});
}

WindowGame* Hud() {
  return HudLink::Hud();
}

void PlaySound(SoundIndex index) {
  if (SoundManager* sound = Managers::soundManager.get()) sound->PlayAudioClip(index);
}

ChildManager* Family() {
  return Managers::childManager.get();
}

bool HaveChild() {
  ChildManager* cm = Family();
  return cm && cm->childStage > 0;
}

// The mate can be taken now: the family quest's own condition.
bool MateQuestOpen() {
  QuestManager* qm = Managers::questManager.get();
  if (!qm) return false;
  auto i = static_cast<size_t>(QuestManager::kWifeQuestPosition);
  return i < qm->questHelpers.size() && qm->questHelpers[i] && qm->questHelpers[i]->IsSatisfies();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void PlayerScript::Start() {
  _animator = GetComponent<platform::Animator>();
  attackBox = glm::vec3(1.3f);
  bodyState_ = StartRoutine(BodyState());
}

void PlayerScript::Update() {
  PlayerManager* pm = Player();
  if (!pm) return;
  if (attackCooldown < pm->attackInterval) attackCooldown += world().clock().deltaTime;
  if (pm->sleeping) {
    attackButtonPressed = false;
    return;
  }
  if (attackButtonPressed) AttackButton();
}

PlayerMove* PlayerScript::move() const {
  return GetComponent<PlayerMove>();
}

ItemScript* PlayerScript::pickedItem() const {
  return pickedItemObj ? pickedItemObj->GetComponent<ItemScript>() : nullptr;
}

bool PlayerScript::OnFooting() const {
  PlayerMove* m = move();
  return m && m->hitGround;
}

bool PlayerScript::Winter() const {
  SeasonManager* sm = Managers::seasonManager.get();
  return sm && sm->curSeason == Season::WINTER;
}

void PlayerScript::Bool(const char* name, bool value) {
  if (_animator) _animator->SetBool(name, value);
}

void PlayerScript::Trigger(const char* name) {
  if (_animator) _animator->SetTrigger(name);
}

void PlayerScript::StopLocomotion(bool idle) {
  Bool("horIdle", false);
  Bool("move", false);
  Bool("horMove", false);
  Bool("fly", false);
  Bool("idle", idle);
}

// ---------------------------------------------------------------- action pauses

void PlayerScript::StartPause(ActionPauseType pause) {
  PlayerManager* pm = Player();
  if (!pm) return;
  curActionCooldown = 0.0f;
  curActionInterval = static_cast<float>(ToInt(pause)) / 1000.0f;
  pm->actionPause = true;
  StopRoutine(actionPauseCor);
  actionPauseCor = StartRoutine(ActionPause(pause));
}

platform::Routine PlayerScript::ActionPause(ActionPauseType pause) {
  PlayerManager* pm = Player();
  if (pause == ActionPauseType::DIGGING) curActionInterval = pm->diggingSpeed;
  if (ShowsProgress(pause)) {
    if (WindowGame* hud = Hud()) hud->ShowActionProgress(pause);
  }
  if (pause == ActionPauseType::DIE) {
    if (WindowGame* hud = Hud()) hud->HideActionProgress();
    Bool("eat", false);
    Bool("dig", false);
    if (diggingParticle) diggingParticle->Stop();
    Bool("idle", true);
  }
  co_await platform::Wait::NextFrame();
  while (curActionCooldown < curActionInterval && !pm->isDead) {
    if (ShowsProgress(pause)) {
      if (WindowGame* hud = Hud()) hud->SetActionProgress(curActionCooldown / curActionInterval);
    }
    curActionCooldown += world().clock().deltaTime;
    co_await platform::Wait::NextFrame();
  }
  EndPause(pause);
}

void PlayerScript::EndPause(ActionPauseType pause) {
  PlayerManager* pm = Player();
  if (ShowsProgress(pause)) {
    if (WindowGame* hud = Hud()) hud->HideActionProgress();
    Bool("eat", false);
    Bool("drink", false);
    Bool("dig", false);
    if (diggingParticle) diggingParticle->Stop();
    Bool("idle", true);
  }
  if (pause == ActionPauseType::TAKE_WIFE) {
    if (pm->wifeObjs) world().Destroy(*pm->wifeObjs);
    EnterHouseButton();
  }
  pm->actionPause = false;
}

// ---------------------------------------------------------------- body state

platform::Routine PlayerScript::BodyState() {
  for (;;) {
    BodyStateTick();
    co_await platform::Wait::Seconds(kTick);
  }
}

void PlayerScript::BodyStateTick() {
  PlayerManager* pm = Player();
  if (!pm) return;
  if (firstTick_) {
    firstTick_ = false;
    if (Winter()) UpdateFreezeTexture();
  }
  if (pm->sleeping) return;
  BodyHunger(*pm);
  BodySleep(*pm);
  BodyThirst(*pm);
  if (Winter()) BodyWarmth(*pm);
}

// Counters fire on the first tick at which they have already reached their interval, and
// restart at 0 instead of rising on that tick.
void PlayerScript::BodyHunger(PlayerManager& pm) {
  if (hungryIncCooldown < pm.hungryIncInterval) {
    hungryIncCooldown += kTick;
    return;
  }
  hungryIncCooldown = 0.0f;
  if (pm.curHungry == 0) {
    Damage(pm.healthLostValue, false);
    return;
  }
  pm.curHungry = std::clamp(pm.curHungry - pm.hungryIncValue, 0, pm.maxHungry);
  if (WindowGame* hud = Hud()) hud->HungryBarUpdate();
}

void PlayerScript::BodySleep(PlayerManager& pm) {
  if (sleepIncCooldown < pm.sleepIncInterval) {
    sleepIncCooldown += kTick;
    return;
  }
  sleepIncCooldown = 0.0f;
  if (pm.curSleep > 0) {
    pm.curSleep = std::max(pm.curSleep - pm.sleepIncValue, 0);
  } else if (OnFooting() && !pm.actionPause) {
    // Too tired to go on: it sleeps where it stands, but never in mid-air.
    SleepButton();
  }
  if (WindowGame* hud = Hud()) hud->SleepBarUpdate();
}

void PlayerScript::BodyThirst(PlayerManager& pm) {
  if (drinkWaterCooldown < pm.drinkWaterInterval)
    drinkWaterCooldown += kTick;
  else
    pm.thirsty = true;
}

void PlayerScript::BodyWarmth(PlayerManager& pm) {
  FreezeStats& f = pm.freezeStats;
  if (pm.insideHouse) {
    f.curFreeze = std::min(f.curFreeze + f.warmIncValue, f.maxFreeze);
    UpdateFreezeTexture();
    FreezeBar();
    return;
  }
  if (freezeIncCooldown < f.freezeIncInterval) {
    freezeIncCooldown += kTick;
    return;
  }
  freezeIncCooldown = 0.0f;
  f.curFreeze = std::clamp(f.curFreeze + f.freezeIncValue + pm.freezeResist, 0.0f, f.maxFreeze);
  FreezeBar();
  if (f.curFreeze <= 0.0f) Damage(f.healthLostValue, false);
  UpdateFreezeTexture();
}

void PlayerScript::FreezeBar() const {
  WindowManager* wm = Managers::windowManager.get();
  if (wm && wm->windowGame) wm->windowGame->FreezeBarUpdate(0.0f, false);
}

void PlayerScript::ChangeWarmth(float delta) {
  PlayerManager* pm = Player();
  FreezeStats& f = pm->freezeStats;
  f.curFreeze = std::clamp(f.curFreeze + delta, 0.0f, f.maxFreeze);
  FreezeBar();
}

// ---------------------------------------------------------------- frost decals

bool PlayerScript::CheckFreezeTextureIndex() {
  PlayerManager* pm = Player();
  if (!pm) return false;
  FreezeStats& f = pm->freezeStats;
  if (!Winter()) {
    f.curFreezeTextureIndex = 0;
    return false;
  }
  int stage = f.Stage();
  if (stage == f.curFreezeTextureIndex) return false;
  f.curFreezeTextureIndex = stage;
  return true;
}

platform::MeshRenderer* PlayerScript::BodyRenderer() const {
  platform::GameObject* body = gameObject().FindChild("PlayerBody");
  return body ? body->GetComponent<platform::MeshRenderer>() : nullptr;
}

platform::MeshRenderer* PlayerScript::WingsRenderer() const {
  platform::GameObject* wings = gameObject().FindChild("wings");
  return wings ? wings->GetComponent<platform::MeshRenderer>() : nullptr;
}

void PlayerScript::UpdateFreezeTexture() {
  if (!CheckFreezeTextureIndex()) return;
  platform::MeshRenderer* body = BodyRenderer();
  platform::MeshRenderer* wings = WingsRenderer();
  if (!body || !wings) return;
  const FreezeStats& f = Player()->freezeStats;
  auto stage = static_cast<size_t>(f.curFreezeTextureIndex);
  if (stage < f.freezeBodyTextures.size())
    body->material().SetTexture(platform::Material::kDecalTex, f.freezeBodyTextures[stage]);
  if (stage < f.freezeWingsTextures.size())
    wings->material().SetTexture(platform::Material::kDecalTex, f.freezeWingsTextures[stage]);
}

// ---------------------------------------------------------------- attack and damage

void PlayerScript::AttackButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || attackCooldown < pm->attackInterval || !OnFooting()) return;
  StartPause(ActionPauseType::ATTACK);
  attackCooldown = 0.0f;
  PlaySound(world().random().Range(0, 2) == 0 ? SoundIndex::PLAYER_ATTACK1
                                              : SoundIndex::PLAYER_ATTACK2);
  Bool("horIdle", false);
  Bool("move", false);
  Bool("horMove", false);
  Bool("fly", false);
  Trigger("Attack");
  Bool("idle", true);

  glm::vec3 origin = center ? center->transform().position() : transform().position();
  glm::vec3 boxCenter = origin + transform().forward() * (pm->attackRange * 0.5f);
  std::vector<platform::Collider*> found;
  platform::PhysicsSystem::Of(world()).OverlapBox(boxCenter, attackBox, glm::quat(1, 0, 0, 0),
                                                  found);
  for (platform::Collider* c : found) {
    if (c->gameObject().layer() != platform::layers::kCreatures) continue;
    IDamageable* target = c->gameObject().GetComponent<IDamageable>();
    if (target)
      target->Damage(TruncToInt(pm->attackMultiplier * static_cast<float>(pm->attackDamage)));
    if (AIScript* creature = c->gameObject().GetComponent<AIScript>()) TargetCreature(*creature);
    if (ChildManager* cm = Family()) cm->PlayerAttack(c->gameObject());
    return;
  }
}

// The enemy bar follows the creature bitten last while it fights. The child hears of the bite
// through the child manager once the family has a child.
void PlayerScript::TargetCreature(AIScript& creature) {
  PlayerManager* pm = Player();
  if (!pm) return;
  if (!EnemyBar::Shown() || pm->aiTarget.get() != &creature) {
    if (aiBarRoutine) StopRoutine(aiBarRoutine);
    pm->aiTarget = &creature;
    creature.aggressionEnable = true;
    aiBarRoutine = StartRoutine(EnemyBarRoutine());
  }
  if (WindowGame* hud = Hud()) hud->EnemyBarUpdate();
}

platform::Routine PlayerScript::EnemyBarRoutine() {
  PlayerManager* pm = Player();
  if (!pm || !pm->aiTarget) co_return;
  EnemyBar::Show(pm->aiTarget->aiId);
  for (;;) {
    co_await platform::Wait::Seconds(1.0f);
    AIScript* target = pm->aiTarget.get();
    if (!target || target->curHealth <= 0 || !target->aggressionEnable || pm->curHealth <= 0) {
      EnemyBar::Hide();
      co_return;
    }
  }
}

void PlayerScript::Damage(int amount, bool animate) {
  PlayerManager* pm = Player();
  if (!pm) return;
  pm->curHealth = std::clamp(pm->curHealth - amount, 0, pm->maxHealth);
  WindowGame* hud = Hud();
  if (hud) hud->HealthBarUpdate();
  if (pm->curHealth > 0) {
    if (animate && OnFooting() && !(_animator && _animator->GetBool("fly"))) Trigger("TakeDamage");
    return;
  }
  StartPause(ActionPauseType::DIE);
  if (pm->wingsObj) pm->wingsObj->SetActive(false);
  if (PlayerMove* m = move(); m && m->wingsObj) m->wingsObj->SetActive(false);
  pm->curHealth = 0;
  pm->sleeping = true;
  if (!pm->isDead) {
    pm->isDead = true;
    CountDeath(*pm);
    StopLocomotion(false);
    Bool("dead", true);
    Trigger("Die");
    if (HaveChild()) Family()->ChangeState(ChildState::DISABLED);
    if (hud) hud->BlockScreen(ActionPauseType::DIE, false);
  }
  if (pm->house && pm->haveWife) {
    // The mate waits at the house the player last knew; it shows there now.
    pm->familyHouseId = pm->house->houseId;
    pm->house->HouseStateUpdate();
  }
}

// A death makes a break due at once and counts in the play statistics.
void PlayerScript::CountDeath(PlayerManager& pm) {
  if (AnalyticsScript* stats = pm.analyticsScript.get()) ++stats->deaths;
  if (AdScript* ads = pm.adScript.get()) {
    ads->isDeadAd = true;
    ads->adPause = true;
  }
}

void PlayerScript::Respawn() {
  PlayerManager* pm = Player();
  if (!pm) return;
  if (pm->house)
    EnterHouseButton();
  else
    transform().SetPosition(pm->playerStartPos);
  pm->curHealth = pm->maxHealth / 2;
  pm->curHungry = pm->maxHungry / 3;
  pm->curSleep = std::max(pm->curSleep, kRespawnSleep);
  Trigger("Respawn");
  Bool("dead", false);
  Bool("idle", true);
  if (WindowGame* hud = Hud()) {
    hud->HealthBarUpdate();
    hud->HungryBarUpdate();
    hud->SleepBarUpdate();
  }
  pm->isDead = false;
}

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
  WindowGame* hud = Hud();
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
  if (WindowGame* hud = Hud()) hud->SetPickSprite(false);
}

void PlayerScript::PickButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || !OnFooting()) return;
  if (picked && pm->insideHouse && pm->house) {
    // Inside, what is carried goes into the house's store.
    pm->house->ItemDrop();
    picked = false;
    pickedItemObj = nullptr;
    if (WindowGame* hud = Hud()) hud->SetPickSprite(false);
  } else if (picked) {
    PutDownCarried();
  } else {
    for (const auto& ref : items) {
      ItemScript* item = ref ? ref->GetComponent<ItemScript>() : nullptr;
      if (!item) continue;
      pickedItemObj = ref;
      picked = true;
      if (WindowGame* hud = Hud()) hud->SetPickSprite(true);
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
  WindowGame* hud = Hud();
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
  WindowGame* hud = Hud();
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

// ---------------------------------------------------------------- houses

void PlayerScript::PlaceAt(const platform::GameObject& mark) {
  platform::Transform& t = transform();
  // Upright, looking the way the mark looks along the ground.
  glm::vec3 forward = mark.transform().forward();
  forward.y = 0.0f;
  if (glm::dot(forward, forward) < 1e-6f) forward = glm::vec3(0, 0, 1);
  t.SetPositionAndRotation(mark.transform().position(),
                           platform::LookRotation(glm::normalize(forward)));
}

void PlayerScript::CameraToTarget() {
  PlayerManager* pm = Player();
  OrbitCamera* orbit = pm ? pm->orbitCamera.get() : nullptr;
  if (!orbit || !orbit->target) return;
  // Where the follow camera would settle: inside a hollow that is in front of its back wall.
  orbit->Snap();
}

void PlayerScript::WearNest(House& house, int wear) {
  house.WearNest(wear);
}

void PlayerScript::EnterHouseButton() {
  PlayerManager* pm = Player();
  if (!pm) return;
  if (curTargetHouse) pm->house = curTargetHouse;
  House* house = pm->house.get();
  if (!house) return;
  house->PlayerEnters();
  if (house->houseEnter) PlaceAt(*house->houseEnter);
  CameraToTarget();
  if (PlayerMove* m = move()) {
    m->needCorrection = false;
    m->_vertSpeed = 0.0f;
  }
  pm->insideHouse = true;
  ZoneLink::ShowHousePanel(true);
  house->HouseStateUpdate();
  SendQuestEvent(QuestEvent::HOUSE_ENTER);
}

void PlayerScript::EnterHouse(House& house) {
  curTargetHouse = &house;
  EnterHouseButton();
}

void PlayerScript::ExitHouseButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause) return;
  LeaveHouse();
}

void PlayerScript::LeaveHouse(bool toExit) {
  PlayerManager* pm = Player();
  if (!pm) return;
  House* house = pm->house.get();
  platform::GameObject* exit = house ? house->houseExit.get() : nullptr;
  if (house && !exit) exit = house->gameObject().FindChild("HouseExit");
  if (exit && toExit) PlaceAt(*exit);
  CameraToTarget();
  if (PlayerMove* m = move()) m->needCorrection = true;
  pm->insideHouse = false;
  ZoneLink::ShowHousePanel(false);
  ZoneLink::HideSpecialButton();
  // Walked out and still in front of the opening: the zone saw the body come in while it was
  // inside, so it offers the door again here, as it does to a squirrel walking up to it.
  if (house && !toExit && house->PlayerInZone()) {
    curTargetHouse = house;
    ZoneLink::ShowSpecialButton(SpecialButtonState::ENTER_HOME);
  }
}

// ---------------------------------------------------------------- sleep, drink, dig, family

void PlayerScript::SleepButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause) return;
  House* house = pm->house.get();
  int gain = pm->sleepInsideHouse;
  if (!pm->insideHouse) {
    if (Winter()) {
      FreezeStats& f = pm->freezeStats;
      f.curFreeze =
          pm->freezeResist != 0.0f ? std::max(f.curFreeze - f.maxFreeze / 2.0f, 0.0f) : 0.0f;
      UpdateFreezeTexture();
      FreezeBar();
    }
    gain = pm->sleepOutside;
  } else if (house && house->haveNest) {
    gain = pm->sleepInsideNest;
    if (WindowGame* hud = Hud()) {
      hud->HealthBarUpdate();
      hud->HungryBarUpdate();
    }
    pm->ExpGain(pm->expForSleep);  // refreshes the experience bar
    WearNest(*house, pm->houseDurabilityPerSleep);
  }
  pm->curSleep = std::clamp(pm->curSleep + gain, 0, pm->maxSleep);
  SendQuestEvent(QuestEvent::SLEEPED);
  pm->sleeping = true;
  WindowGame* hud = Hud();
  if (hud) hud->BlockScreen(ActionPauseType::SLEEP, false);
  ZoneLink::HideSpecialButton();
  if (pm->haveWife && house) pm->familyHouseId = house->houseId;
  if (hud) hud->SleepBarUpdate();
}

void PlayerScript::DrinkingButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || !OnFooting()) return;
  SendQuestEvent(QuestEvent::WATER_DRINKED);
  pm->ExpGain(pm->expForDrink);
  StartPause(ActionPauseType::DRINKING);
  Bool("drink", true);
  drinkWaterCooldown = 0.0f;
  pm->thirsty = false;
  ZoneLink::HideSpecialButton();
  // Before the drink's satiety: a hunger quest counts the drink only at its next check.
  SendQuestEvent(QuestEvent::FOOD_EATED);
  if (Winter()) ChangeWarmth(pm->freezeStats.freezeForDrink);
  auto sip = static_cast<int>(pm->drinkWaterSatietyPercent * static_cast<float>(pm->maxHungry));
  pm->curHungry = std::clamp(pm->curHungry + sip, 0, pm->maxHungry);
  if (WindowGame* hud = Hud()) hud->HungryBarUpdate();
}

void PlayerScript::SnowHeapButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || !OnFooting() || !snowHeap) return;
  StartPause(ActionPauseType::DIGGING);
  Bool("dig", true);
  if (ItemManager* im = Managers::itemManager.get()) im->curDigged += 1;
  snowHeap->Deactivate();
  if (ServiceHub* hub = ServiceHub::Of(world())) hub->Achieve(AchievementsEvent::DIGGED);
  PlaySound(SoundIndex::DIGGING);
  if (diggingParticle) diggingParticle->Play();
  ZoneLink::HideSpecialButton();
  if (Winter()) ChangeWarmth(pm->freezeStats.freezeForDigging);
}

void PlayerScript::FamilyCreateButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || !OnFooting() || !pm->house) return;
  StartPause(ActionPauseType::TAKE_WIFE);
  StopLocomotion(true);
  pm->haveWife = true;
  pm->familyHouseId = pm->house->houseId;
  ZoneLink::HideSpecialButton();
  if (WindowGame* hud = Hud()) hud->BlockScreen(ActionPauseType::TAKE_WIFE, false);
  SendQuestEvent(QuestEvent::HAVE_WIFE);
}

void PlayerScript::ChildCreateButton() {
  PlayerManager* pm = Player();
  if (!pm || pm->actionPause || !OnFooting()) return;
  House* house = pm->house.get();
  if (!house || house->maxFood <= 0 || HaveChild()) return;
  float share = static_cast<float>(house->curFood) / static_cast<float>(house->maxFood);
  if (share < pm->foodForChild) return;
  house->curFood -= TruncToInt(pm->foodForChild * static_cast<float>(house->maxFood));
  if (ChildManager* cm = Family()) cm->AddStageProgress(1.0f, false);
  SendQuestEvent(QuestEvent::HAVE_CHILD);
  StartPause(ActionPauseType::TAKE_CHILD);
  ZoneLink::HideSpecialButton();
  if (WindowGame* hud = Hud()) hud->BlockScreen(ActionPauseType::TAKE_CHILD, false);
}

}  // namespace acorn
