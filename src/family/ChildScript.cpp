/*
 * The child figure runs as a state machine: ChangeState stops the routine of the old state, cleans
 * up after it, writes the new state to ChildManager and starts the routine that StateRoutine
 * picks. The routines steer the navigation agent and the animator, and move on by calling
 * ChangeState themselves. Disappearing stands apart: it shrinks the figure, switches the state
 * while nothing can be seen and grows it again, and it must not be the routine that ChangeState
 * stops. The trigger methods at the end only offer or withdraw the feeding and drinking buttons.
 */
#include "family/ChildScript.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/GameMath.h"
#include "core/IDamageable.h"
#include "core/IGameHud.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "creatures/AIScript.h"
#include "family/ChildManager.h"
#include "family/ChildNeedsScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/PlayerBody.h"
#include "world/WaterScript.h"
#include "world/ZoneLink.h"

namespace acorn {

namespace {

constexpr float kStep = 0.1f;
constexpr float kTransitionStep = 0.01f;
constexpr float kTransitionMin = 0.05f;
constexpr float kFollowLeft = 2.0f;
constexpr float kFollowAhead = 4.0f;
constexpr float kMeshSearch = 4.0f;
constexpr float kWanderReach = 7.0f;
constexpr float kWanderMinAway = 4.0f;
// Idle adds a random offset to this, so the strolls do not come at an even beat.
constexpr float kIdleInterval = 6.0f;
constexpr float kArrivedSlack = 0.1f;
constexpr float kJumpDownAfter = 1.5f;
constexpr float kEatApproach = 0.1f;
constexpr float kAfterMealStop = 2.0f;
// Attack and TargetLook use the same slack, so the child faces its target wherever it is close
// enough to bite.
constexpr float kBiteSlack = 0.4f;
constexpr int kDrinkSteps = 20;  // 2 s of sipping

// The states in which the child walks freely; only from these does it join a fight, walk to food
// on the ground or get the offer to drink.
bool Outdoors(ChildState s) {
  return s == ChildState::IDLE || s == ChildState::FOLLOWING;
}

ScreenState* Windows() {
  return Managers::screen.get();
}

IGameHud* Hud() {
  ScreenState* wm = Windows();
  return wm ? wm->Hud() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- helpers

ChildManager* ChildScript::Manager() const {
  return Managers::childManager.get();
}

ChildNeedsScript* ChildScript::Needs() const {
  return GetComponent<ChildNeedsScript>();
}

PlayerScript* ChildScript::Player() const {
  PlayerManager* pm = Managers::playerManager.get();
  return pm ? pm->playerScript.get() : nullptr;
}

platform::GameObject* ChildScript::PlayerObject() const {
  PlayerScript* p = Player();
  return p ? &p->gameObject() : nullptr;
}

bool ChildScript::PlayerMoving() const {
  PlayerScript* p = Player();
  PlayerMove* m = p ? p->move() : nullptr;
  return m && m->isMoved;
}

ChildState ChildScript::State() const {
  ChildManager* cm = Manager();
  // Without a manager the state reads as DISABLED, which ends the loops that run while their own
  // state lasts.
  return cm ? cm->state : ChildState::DISABLED;
}

void ChildScript::Bool(const char* name, bool value) {
  if (_animator) _animator->SetBool(name, value);
}

void ChildScript::Float(const char* name, float value) {
  if (_animator) _animator->SetFloat(name, value);
}

// A state can be stopped in the middle, with its animator flags still set, so the states that need
// a neutral pose clear them here.
void ChildScript::ResetPose() {
  Float("speed", 0.0f);
  Bool("eat", false);
  Bool("drink", false);
  Bool("backSitting", false);
}

void ChildScript::ShowBody(bool shown) {
  if (_mesh) _mesh->SetEnabled(shown);
  if (_animator) _animator->SetEnabled(shown);
}

// A missing mesh counts as hidden, which makes Disappearing skip the shrinking half.
bool ChildScript::MeshShown() const {
  return _mesh && _mesh->enabled();
}

float ChildScript::Size() const {
  return transform().localScale().x;
}

void ChildScript::SetSize(float size) {
  transform().SetLocalScale(glm::vec3(size));
}

// Full speed far from the goal, slowing to `slowSpeed` at the stopping distance; the pose's
// pace follows the real speed, slower for a bigger child.
void ChildScript::SpeedFromDistance(float fullSpeed, float slowSpeed) {
  float remaining = RemainingDistance();
  // The factor grows as the goal comes nearer: with a stopping distance of 2 it is 0.25 at 8
  // units, a quarter of the way from fullSpeed to slowSpeed, and 1 at 2 units. A remaining
  // distance of 0 is taken as arrived, which also avoids dividing by it.
  float factor = remaining > 0.0f ? StoppingDistance() / remaining : 1.0f;
  AgentSpeed(Lerp01(fullSpeed, slowSpeed, factor));
  ChildManager* cm = Manager();
  // With the default start scale of 0.3 for stage 1, a child of size 0.3 gets 1.0 and one of size
  // 0.5 gets 0.8; a smaller one is held at 1.0.
  float sizeFactor =
      cm ? std::clamp(cm->startStageScale[1] - cm->curScale + 1.0f, 0.0f, 1.0f) : 1.0f;
  Float("speed", std::fabs(sizeFactor * (glm::length(Velocity()) / followSpeed)));
}

void ChildScript::DetachFromPlayer() {
  platform::GameObject* player = PlayerObject();
  // The child becomes a sibling of the player, so it stays in the same part of the scene but no
  // longer moves along.
  gameObject().SetParent(player ? player->parent() : nullptr);
}

// The seat in the nest of the house the player is in; the scene's seat without one.
platform::GameObject* ChildScript::NestSeat() const {
  PlayerManager* pm = Managers::playerManager.get();
  House* house = pm ? pm->house.get() : nullptr;
  if (house) {
    if (platform::GameObject* seat = house->gameObject().FindChild("ChildSeat")) return seat;
  }
  return nestPosObj.get();
}

std::optional<glm::vec3> ChildScript::FollowPoint() const {
  platform::GameObject* player = PlayerObject();
  if (!player) return std::nullopt;
  const platform::Transform& t = player->transform();
  // For a player at the origin with forward +z and right +x this is (-2, 0, 4). The point is then
  // moved to walkable ground within 4 units. An empty result means there is no player or no such
  // ground; Following then sends the child onto the player's back, and BackSitting keeps it there.
  glm::vec3 point = t.position() - kFollowLeft * t.right() + kFollowAhead * t.forward();
  return OnMesh(point, kMeshSearch);
}

// ---------------------------------------------------------------- state changes

void ChildScript::ChangeState(ChildState newState) {
  ChildManager* cm = Manager();
  if (!cm) return;
  ChildState current = cm->state;
  // Asking for the present state changes nothing, so a repeated command does not restart its
  // routine.
  if (newState == current) return;
  StopRoutine(currentCor);
  // Coming back from DISABLED the body has to be shown again. SUMMON is left out because its
  // transition must start with a hidden body: Disappearing then skips the shrinking and shows the
  // figure itself.
  if (current == ChildState::DISABLED && newState != ChildState::SUMMON)
    currentCor = StartRoutine(Disabled(false));
  if (current == ChildState::BACK_SITTING) {
    DetachFromPlayer();
    if (_animator && _animator->GetBool("backSitting")) Bool("backSitting", false);
  } else if (current == ChildState::FOLLOWING) {
    AgentSpeed(0.0f);
    Float("speed", 0.0f);
  }
  // Set before StateRoutine runs, because Eating receives it as the state to return to.
  previousState = current;
  cm->state = newState;
  // The new routine may change the state again before StartRoutine returns. If this change is
  // number 7 and Following turns to IDLE at once, that becomes number 8; the comparison below then
  // fails and currentCor keeps the routine of IDLE.
  int change = ++changeCount_;
  if (newState == ChildState::RELEASE) {
    // Started without being stored in currentCor: the transition calls ChangeState halfway
    // through, which would otherwise stop it before its second half.
    StartRoutine(Disappearing(ChildState::DISABLED));
    return;
  }
  platform::Routine routine = StateRoutine(newState);
  // RELEASE and DISAPPEARING have no routine of their own and come back from StateRoutine empty.
  if (!routine.Valid()) return;
  platform::RoutineHandle started = StartRoutine(std::move(routine));
  // A state whose first step already moved on keeps the routine of the state it moved to.
  if (change == changeCount_) currentCor = started;
}

platform::Routine ChildScript::StateRoutine(ChildState state) {
  switch (state) {
    case ChildState::FOLLOWING:
      return Following();
    case ChildState::BACK_SITTING:
      return BackSitting();
    case ChildState::NEST_SITTING:
      return NestSitting();
    case ChildState::IDLE:
      return Idle();
    case ChildState::DISABLED:
      return Disabled(true);
    case ChildState::SUMMON:
      return Spawning();
    case ChildState::EAT:
      return Eating(previousState);
    case ChildState::ATTACK:
      return Attack();
    case ChildState::DRINK:
      return Drink();
    case ChildState::RELEASE:
    case ChildState::DISAPPEARING:
      break;
  }
  return {};
}

void ChildScript::PlayerAttack(platform::GameObject& target) {
  // The target is remembered in each state, but only a child walking freely sets off. In a fight
  // already under way, a new bite by the player switches the target and restarts the time after
  // which the child gives up.
  curPlayerTarget = &target;
  aggressionCooldown = 0.0f;
  if (Outdoors(State())) ChangeState(ChildState::ATTACK);
}

// ---------------------------------------------------------------- states

platform::Routine ChildScript::Following() {
  // Sitting, drinking and being away turn the agent off, so the walking states turn it on first.
  AgentEnabled(true);
  AgentSpeed(followSpeed);
  while (State() == ChildState::FOLLOWING) {
    FollowResult step = FollowStep();
    if (step == FollowResult::Lost) {
      if (IGameHud* hud = Hud()) hud->ShowChildWidget(IGameHud::ChildWidget::IconBillboard, false);
      // The state stays FOLLOWING while the figure shrinks; the transition itself makes the change
      // to BACK_SITTING.
      StartRoutine(Disappearing(ChildState::BACK_SITTING));
      co_return;
    }
    if (step == FollowResult::Stopped) {
      ChangeState(ChildState::IDLE);
      co_return;
    }
    co_await platform::Wait::NextFrame();
  }
}

ChildScript::FollowResult ChildScript::FollowStep() {
  if (glm::length(Velocity()) == 0.0f) {
    AgentSpeed(0.0f);
    Float("speed", 0.0f);
  }
  std::optional<glm::vec3> point = FollowPoint();
  if (!point) return FollowResult::Lost;
  // The goal is set before checking whether the player has stopped, so a child that turns idle
  // still finishes its walk to the follow point.
  SetDestination(*point);
  if (!PlayerMoving()) return FollowResult::Stopped;
  SpeedFromDistance(followSpeed, 0.0f);
  return FollowResult::Going;
}

platform::Routine ChildScript::Idle() {
  AgentEnabled(true);
  float offset = world().random().Range(0.5f, 3.5f);
  // The first stroll comes about 3 s after the child turns idle, whatever the offset: with an
  // offset of 2 the count starts at 5 and has to reach 8. Later ones start from 0 with an offset
  // of 0.5 to 1.5, so they wait 6.5 to 7.5 s.
  float countdown = offset + kIdleInterval / 2.0f;
  while (State() == ChildState::IDLE) {
    if (PlayerMoving()) {
      ChangeState(ChildState::FOLLOWING);
      co_return;
    }
    SpeedFromDistance(idleSpeed, 1.0f);
    bool arrived = RemainingDistance() <= StoppingDistance() + kArrivedSlack;
    if (countdown >= kIdleInterval + offset && arrived) {
      // One try per step: with no walkable ground near the player the child goes back to
      // what it did before, instead of searching without end inside one frame.
      platform::GameObject* player = PlayerObject();
      glm::vec2 dir = world().random().InsideUnitCircle();
      // A direction of almost no length cannot be normalized, so it is replaced by a fixed one.
      dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) * kWanderReach
                                     : glm::vec2(kWanderReach, 0);
      glm::vec3 from = player ? player->transform().position() : transform().position();
      std::optional<glm::vec3> point = OnMesh(from + glm::vec3(dir.x, 0.0f, dir.y), kMeshSearch);
      if (!point) {
        bool walking = previousState == ChildState::FOLLOWING;
        ChangeState(walking ? previousState : ChildState::FOLLOWING);
        co_return;
      }
      // A point nearer than 4 units to the child is not worth a walk. The count stays full then,
      // so another point is tried at the next step, 0.1 s later.
      if (glm::length(*point - transform().position()) >= kWanderMinAway) {
        offset = world().random().Range(0.5f, 1.5f);
        countdown = 0.0f;
        SetDestination(*point);
        while (PathPending())
          co_await platform::Wait::NextFrame();
      }
    }
    // The count stops once it is full, so a child still on its way sets off again soon after
    // arriving instead of being cut short.
    if (countdown < kIdleInterval + offset) countdown += kStep;
    co_await platform::Wait::Seconds(kStep);
  }
}

platform::Routine ChildScript::BackSitting() {
  // Off before the figure is attached, so that navigation does not steer a child that is being
  // carried.
  AgentEnabled(false);
  if (backPosObj) {
    gameObject().SetParent(backPosObj.get());
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  Bool("backSitting", true);
  float timer = 0.0f;
  while (State() == ChildState::BACK_SITTING) {
    bool found = FollowPoint().has_value();
    // The follow point must be found at each step for 1.5 s in a row; one miss puts the timer back
    // to 0. The small tolerance absorbs the rounding of fifteen added steps of 0.1.
    if (found && timer >= kJumpDownAfter - 1e-4f) {
      DetachFromPlayer();
      StartRoutine(Disappearing(ChildState::SUMMON));
      co_return;
    }
    timer = found ? timer + kStep : 0.0f;
    co_await platform::Wait::Seconds(kStep);
  }
}

platform::Routine ChildScript::NestSitting() {
  AgentEnabled(false);
  ResetPose();
  if (platform::GameObject* seat = NestSeat()) {
    transform().SetPositionAndRotation(seat->transform().position(), seat->transform().rotation());
  }
  while (State() == ChildState::NEST_SITTING) {
    PlayerManager* pm = Managers::playerManager.get();
    // The nest is left together with the house: once the player is outside, the child is put away
    // and can be called from there.
    if (!pm || !pm->insideHouse) {
      ChangeState(ChildState::DISABLED);
      co_return;
    }
    co_await platform::Wait::NextFrame();
  }
}

platform::Routine ChildScript::Disabled(bool activate) {
  // Runs once and ends. With true it puts the child away; with false it only brings the body back
  // and leaves the agent to the state that follows.
  ResetPose();
  if (activate) {
    ShowBody(false);
    AgentEnabled(false);
  } else {
    ShowBody(true);
  }
  co_return;
}

platform::Routine ChildScript::Spawning() {
  DetachFromPlayer();
  std::optional<glm::vec3> point = FollowPoint();
  // The figure is placed before the transition starts, so it grows at its new spot. With no ground
  // to stand on it goes to the player's back instead.
  if (point) transform().SetPosition(*point);
  StartRoutine(Disappearing(point ? ChildState::FOLLOWING : ChildState::BACK_SITTING));
  co_return;
}

bool ChildScript::TargetAlive() const {
  platform::GameObject* target = curPlayerTarget.get();
  if (!target || !target->activeInHierarchy()) return false;
  const AIScript* creature = target->GetComponent<AIScript>();
  // The creature's script may sit one level above the object that was hit. A target without such a
  // script counts as alive for as long as it is active.
  if (!creature && target->parent()) creature = target->parent()->GetComponent<AIScript>();
  return !creature || creature->curHealth > 0;
}

platform::Routine ChildScript::Eating(ChildState previous) {
  PlayerScript* player = Player();
  ItemScript* item = player ? player->pickedItem() : nullptr;
  // A child walking freely goes to the food chosen in curFood; in other states it is fed with the
  // item the player carries, and no walk is needed.
  if (Outdoors(previous)) {
    item = curFood.get();
    // No food was chosen: there is nothing to walk to.
    if (!item) {
      ChangeState(previous);
      co_return;
    }
    auto carried = [player, item] { return player && player->picked && item->respawned; };
    if (carried()) {
      ChangeState(previous);
      co_return;
    }
    std::optional<glm::vec3> at = OnMesh(item->transform().position(), kMeshSearch);
    if (at) {
      // The child has to come right up to the food; on arrival the distance is set back to 2.
      SetStoppingDistance(kEatApproach);
      SetDestination(*at);
      while (PathPending())
        co_await platform::Wait::NextFrame();
      for (;;) {
        // Having no path ends the walk as well, so the child does not wait forever for a spot it
        // cannot reach.
        if (!HasPath() || RemainingDistance() <= StoppingDistance() + kArrivedSlack) {
          SetStoppingDistance(kAfterMealStop);
          break;
        }
        if (!curFood || carried()) {
          ChangeState(previous);
          co_return;
        }
        SpeedFromDistance(followSpeed, 0.0f);
        co_await platform::Wait::Seconds(kStep);
      }
    }
    // Read again because the item may have gone during the walk; an empty reference then fails the
    // check below and the child returns to its earlier state.
    item = curFood.get();
  }
  ChildManager* cm = Manager();
  bool goodFood = item && item->isFood && item->itemId != ItemResource::BAD_FOOD;
  // Carried food must be real food, not BAD_FOOD, and needs a living stage. The item in curFood is
  // accepted without looking at its kind.
  bool edible = (player && player->picked && cm && cm->childStage > 0 && goodFood) ||
                (item && item == curFood.get());
  if (!edible) {
    ChangeState(previous);
    co_return;
  }
  // Only these three kinds add progress; other accepted items are eaten all the same.
  if (ChildNeedsScript* needs = Needs()) {
    switch (item->itemId) {
      case ItemResource::BERRY:
        needs->ReportProgress(ChildNeed::EAT_BERRY);
        break;
      case ItemResource::MUSHROOM:
        needs->ReportProgress(ChildNeed::EAT_MUSHROOM);
        break;
      case ItemResource::CORN:
        needs->ReportProgress(ChildNeed::EAT_ACORN);
        break;
      default:
        break;
    }
  }
  platform::Ref<ItemScript> meal(item);
  item->ChildPick();
  item->Respawn(true);
  Bool("eat", true);
  // The meal lasts as long as the item's mesh stays visible. The item is held through a Ref and
  // tested at each step, since it may vanish during the waits.
  while (meal && meal->meshRenderer && meal->meshRenderer->enabled())
    co_await platform::Wait::Seconds(kStep);
  Bool("eat", false);
  if (meal) FinishMeal(*meal);
  ChangeState(previous);
  // back in its old state the child may be fed again: the buttons say so now
  if (PlayerScript* player = Player()) player->UpdateButtons();
}

// The player's paws are emptied only when it was their item the child ate; food taken from the
// ground leaves whatever the player carries where it is.
void ChildScript::FinishMeal(ItemScript& item) {
  PlayerScript* player = Player();
  if (!player) return;
  if (player->pickedItemObj.get() == &item.gameObject()) {
    player->picked = false;
    player->pickedItemObj = nullptr;
    if (IGameHud* hud = Hud()) hud->SetPickSprite(false);
  }
  ZoneLink::ForgetItem(item.gameObject());
  player->UpdateButtons();
}

platform::Routine ChildScript::Attack() {
  StartRoutine(TargetLook());
  // Attack brings its own stopping distance and hands the earlier one back when the child gives up
  // or the target is dead.
  float savedStop = StoppingDistance();
  SetStoppingDistance(attackRange);
  while (State() == ChildState::ATTACK) {
    if (!TargetAlive() || aggressionCooldown >= aggressionOffInterval) {
      aggressionCooldown = 0.0f;
      ChangeState(ChildState::FOLLOWING);
      SetStoppingDistance(savedStop);
      co_return;
    }
    SetDestination(curPlayerTarget->transform().position());
    while (PathPending())
      co_await platform::Wait::NextFrame();
    if (State() != ChildState::ATTACK) co_return;
    if (RemainingDistance() <= attackRange + kBiteSlack) {
      AgentSpeed(0.0f);
      Float("speed", 0.0f);
      if (attackCooldown >= attackInterval) {
        attackCooldown = 0.0f;
        if (_animator) _animator->SetTrigger("Attack");
        ChildManager* cm = Manager();
        // The bite grows with the child: at the default power of 20, size 0.5 bites for 10, and
        // size 0.53 also for 10, since 10.6 is cut to a whole number.
        int bite = cm ? TruncToInt(cm->curScale * cm->childAttackPower) : 0;
        if (auto* target = curPlayerTarget ? curPlayerTarget->GetComponent<IDamageable>() : nullptr)
          target->Damage(bite);
        if (IGameHud* hud = Hud()) hud->EnemyBarUpdate();
      }
    } else {
      SpeedFromDistance(followSpeed, 0.0f);
    }
    if (attackCooldown < attackInterval) attackCooldown += kStep;
    // Counts through the whole fight, even while the child is biting; only a new bite by the
    // player sets it back, so without one the child returns to following once the interval is
    // over.
    if (aggressionCooldown <= aggressionOffInterval) aggressionCooldown += kStep;
    co_await platform::Wait::Seconds(kStep);
  }
}

platform::Routine ChildScript::TargetLook() {
  while (State() == ChildState::ATTACK) {
    if (curPlayerTarget && RemainingDistance() <= attackRange + kBiteSlack) {
      glm::vec3 at = curPlayerTarget->transform().position();
      // Height is ignored so that the child turns without tilting. Directly above or below the
      // target there is no direction left to turn to, and it keeps its own.
      at.y = transform().position().y;
      glm::vec3 to = at - transform().position();
      if (glm::dot(to, to) > 1e-8f) transform().SetForward(glm::normalize(to));
    }
    co_await platform::Wait::NextFrame();
  }
}

platform::Routine ChildScript::Drink() {
  ChildNeedsScript* needs = Needs();
  // The offer may be outdated by the time it is taken, so a child that is not thirsty withdraws
  // the button and follows again.
  if (!needs || !needs->isChildThirst) {
    ScreenState* wm = Windows();
    if (wm && wm->childSpecialButtonState == ChildSpecialButtonState::CHILD_DRINK)
      wm->HideChildSpecialButton();
    ChangeState(ChildState::FOLLOWING);
    co_return;
  }
  Bool("drink", true);
  // Keeps the child in place while it sips; Following turns the agent back on.
  AgentEnabled(false);
  for (int sip = 0; sip < kDrinkSteps; ++sip)
    co_await platform::Wait::Seconds(kStep);
  if (State() != ChildState::DRINK) co_return;
  Bool("drink", false);
  needs->ReportProgress(ChildNeed::DRINK);
  ChangeState(ChildState::FOLLOWING);
}

// ---------------------------------------------------------------- the transition

platform::Routine ChildScript::Disappearing(ChildState next) {
  // A transition asked for during another one only passes on its state. Jumping off the back
  // relies on this: the outer run switches to SUMMON, Spawning places the figure and asks for a
  // second transition to FOLLOWING, that one only changes the state, and the outer run then grows
  // the figure.
  if (disappearingEnabled) {
    ChangeState(next);
    co_return;
  }
  ChildManager* cm = Manager();
  PlayerScript* player = Player();
  if (player) player->childButtonsEnable = false;
  if (ZoneLink::SpecialButtonShown() && ZoneLink::SpecialState() == SpecialButtonState::CHILD_EAT)
    ZoneLink::HideSpecialButton();
  disappearingEnabled = true;
  float target = next == ChildState::BACK_SITTING ? (cm ? cm->childBackSittingScale : 0.5f)
                                                  : (cm ? cm->curScale : 0.0f);
  // Shrinking takes about ten steps of 0.01 s, and growing uses the same step: a child of size 0.6
  // moves by 0.06 and reaches a back size of 0.5 in nine steps, the last one cut short.
  float s = Size();
  // A figure with no size yet grows in ten steps of its target instead of never.
  float step = s > 0.0f ? s / 10.0f : target / 10.0f;
  if (MeshShown()) {
    while (s > 0.0f) {
      co_await platform::Wait::Seconds(kTransitionStep);
      s = std::max(0.0f, s - step);
      SetSize(s);
    }
  }
  // The body is shown before the state changes, because DISABLED hides it again in its first step;
  // the other way round, a released child would stay visible.
  ShowBody(true);
  ChangeState(next);
  s = 0.0f;
  // The child may have grown while it was shrinking away, so the size is read afresh.
  if (next != ChildState::BACK_SITTING && cm) target = cm->curScale;
  // With a step of 0 the loop could never reach a target above kTransitionMin.
  if (step > 0.0f) {
    while (s < target) {
      co_await platform::Wait::Seconds(kTransitionStep);
      s = std::clamp(s + step, kTransitionMin, target);
      SetSize(s);
    }
  }
  // Looked up again, since the player may have changed or gone during the waits.
  player = Player();
  if (player) {
    player->childButtonsEnable = true;
    player->UpdateButtons();
  }
  disappearingEnabled = false;
}

// ---------------------------------------------------------------- the zone

void ChildScript::OnTriggerStay(platform::Collider& other) {
  ScreenState* wm = Windows();
  ChildManager* cm = Manager();
  if (!wm || !cm) return;
  if (IsPlayerBody(other)) {
    PlayerManager* pm = Managers::playerManager.get();
    PlayerScript* player = Player();
    // Checked anew for as long as the player is near, so the feeding offer follows what they
    // carry. It is meant for the stage 1 child in the family house; once a condition fails, only
    // this offer is withdrawn and other uses of the button are left alone.
    ItemScript* carried = player && player->picked ? player->pickedItem() : nullptr;
    bool goodFood = carried && carried->isFood && carried->itemId != ItemResource::BAD_FOOD;
    bool atHome = pm && pm->insideHouse && pm->house && pm->house->IsFamilyHouse();
    if (cm->childStage == 1 && goodFood && atHome) {
      ZoneLink::ShowSpecialButton(SpecialButtonState::CHILD_EAT);
    } else if (wm->specialButtonState == SpecialButtonState::CHILD_EAT) {
      ZoneLink::HideSpecialButton();
    }
    return;
  }
  if (other.gameObject().GetComponent<WaterScript>()) {
    ChildNeedsScript* needs = Needs();
    // Water offers a drink only to a thirsty child that walks freely, so the button goes as soon
    // as the child starts drinking or is no longer thirsty.
    if (needs && needs->isChildThirst && Outdoors(cm->state)) {
      wm->ShowChildSpecialButton(ChildSpecialButtonState::CHILD_DRINK);
    } else if (wm->childSpecialButtonState == ChildSpecialButtonState::CHILD_DRINK) {
      wm->HideChildSpecialButton();
    }
  }
}

void ChildScript::OnTriggerExit(platform::Collider& other) {
  ScreenState* wm = Windows();
  if (!wm) return;
  if (IsPlayerBody(other)) {
    if (wm->specialButtonState != SpecialButtonState::CHILD_EAT) return;
    if (IGameHud* hud = Hud()) hud->HideChildEatButton();
    // The feeding offer belongs to the nest: it goes when the player steps away.
    ZoneLink::HideSpecialButton();
    return;
  }
  if (other.gameObject().GetComponent<WaterScript>() &&
      wm->childSpecialButtonState == ChildSpecialButtonState::CHILD_DRINK)
    wm->HideChildSpecialButton();
}

// ---------------------------------------------------------------- navigation

std::optional<glm::vec3> ChildScript::OnMesh(glm::vec3 point, float radius) const {
  platform::NavHit hit;
  // An empty result means no walkable ground within the radius; callers have to handle it, as
  // there is no fallback point.
  if (!platform::NavMeshSystem::Of(world()).FindNearest(point, radius, hit)) return std::nullopt;
  return hit.position;
}

void ChildScript::AgentEnabled(bool enabled) {
  if (_navAgent && _navAgent->enabled() != enabled) _navAgent->SetEnabled(enabled);
}

void ChildScript::AgentSpeed(float speed) {
  if (_navAgent) _navAgent->speed = speed;
}

float ChildScript::StoppingDistance() const {
  return _navAgent ? _navAgent->stoppingDistance : 0.0f;
}

void ChildScript::SetStoppingDistance(float distance) {
  if (_navAgent) _navAgent->stoppingDistance = distance;
}

// Searched at once into the one path buffer, and walked from the next frame on; a point the
// agent cannot reach leaves it without a path.
void ChildScript::SetDestination(glm::vec3 point) {
  if (!_navAgent || !_navAgent->isActiveAndEnabled()) return;
  _navAgent->CalculatePath(point, tempPath);
  _navAgent->SetPath(tempPath);
}

bool ChildScript::PathPending() const {
  // Without an active agent no path is pending and the remaining distance is 0, so the loops that
  // wait for a path or an arrival come to an end.
  return _navAgent && _navAgent->isActiveAndEnabled() && _navAgent->pathPending();
}

bool ChildScript::HasPath() const {
  return _navAgent && _navAgent->isActiveAndEnabled() && _navAgent->hasPath();
}

float ChildScript::RemainingDistance() const {
  return _navAgent && _navAgent->isActiveAndEnabled() ? _navAgent->remainingDistance() : 0.0f;
}

glm::vec3 ChildScript::Velocity() const {
  return _navAgent && _navAgent->isActiveAndEnabled() ? _navAgent->velocity() : glm::vec3(0.0f);
}

}  // namespace acorn
