#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include <glm/geometric.hpp>

#include "app/BotTuning.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "family/ChildManager.h"
#include "family/ChildScript.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/SeasonManager.h"

// How the bot moves, and how it carries out each goal.

namespace acorn {

using namespace bot;

// ---------------------------------------------------------------- moving

void Bot::Stand() {
  platform::Input& input = platform::Input::Of(world_);
  input.ReleaseAxis("Horizontal");
  input.ReleaseAxis("Vertical");
}

// A stick held forward, turned toward the target: full speed when it lies ahead, a slow turn
// on the spot when it lies behind.
void Bot::GoTo(const glm::vec3& target, float slowWithin) {
  if (Unstick()) return;
  glm::vec3 to = target - Position();
  to.y = 0.0f;
  float distance = glm::length(to);
  glm::vec3 forward = Forward();
  forward.y = 0.0f;
  platform::Input& input = platform::Input::Of(world_);
  if (distance < 0.05f || glm::length(forward) < 1e-3f) {
    Stand();
    return;
  }
  to /= distance;
  forward = glm::normalize(forward);
  float cross = forward.z * to.x - forward.x * to.z;
  float angle = std::atan2(cross, glm::dot(forward, to));
  float turn = std::clamp(angle * 1.5f, -1.0f, 1.0f);
  float ahead = std::fabs(angle) < 1.0f ? 1.0f : 0.25f;
  if (distance < slowWithin) ahead *= 0.5f;
  if (std::fabs(turn) < 0.02f)
    input.ReleaseAxis("Horizontal");
  else
    input.HoldAxis("Horizontal", turn);
  input.HoldAxis("Vertical", ahead);
  if (now_ - checkAt_ < kStuckCheck) return;
  if (Flat(Position() - checkPos_) < kStuckDistance && ahead > 0.5f) {
    unstickUntil_ = now_ + kUnstickFor;
    unstickTurn_ = random_.Value() < 0.5f ? -1.0f : 1.0f;
    Press("WindowGame.JumpButton");
  }
  checkPos_ = Position();
  checkAt_ = now_;
}

// Backing off a root, a rock or a wall: a turn and a step for a moment.
bool Bot::Unstick() {
  if (now_ >= unstickUntil_) return false;
  platform::Input& input = platform::Input::Of(world_);
  input.HoldAxis("Horizontal", unstickTurn_);
  input.HoldAxis("Vertical", 0.6f);
  checkPos_ = Position();
  checkAt_ = now_;
  return true;
}

// Inside a hollow the bot walks to a named part of the house (the nest's zone, the way out).
bool Bot::InsideGoTo(PlayerManager& pm, const char* child) {
  House* house = pm.house.get();
  platform::GameObject* part = house ? house->gameObject().FindChild(child) : nullptr;
  if (!part) return false;
  GoTo(part->transform().position(), 3.0f);
  return true;
}

bool Bot::LeaveHouse(PlayerManager& pm) {
  if (!pm.insideHouse) return false;
  if (Offered(SpecialButtonState::EXIT_HOME)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return true;
  }
  // Standing in the way out without the button means it was taken by something else since we
  // stepped in: a step back into the room and in again offers it anew.
  if (now_ < backInsideUntil_) {
    if (!InsideGoTo(pm, "NestZone")) Stand();
    return true;
  }
  House* house = pm.house.get();
  platform::GameObject* exit = house ? house->gameObject().FindChild("ExitZone") : nullptr;
  if (!exit) return Stand(), true;
  if (Flat(exit->transform().position() - Position()) < kInExitZone) {
    backInsideUntil_ = now_ + kStepBackFor;
    return true;
  }
  GoTo(exit->transform().position(), 3.0f);
  return true;
}

// ---------------------------------------------------------------- acting

void Bot::ActDrink(PlayerManager& pm) {
  if (LeaveHouse(pm)) return;
  if (Offered(SpecialButtonState::DRINK)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  glm::vec3 water;
  if (NearestWater(water)) GoTo(water, 0.0f);
}

void Bot::ActEat(PlayerManager& pm) {
  PlayerScript* script = pm.playerScript.get();
  if (Pressable("WindowGame.EatButton") && script && script->buttons.eat) {
    Stand();
    Press("WindowGame.EatButton");
    return;
  }
  // A branch in the mouth leaves no room for food: put it down first.
  ItemScript* carried = script && script->picked ? script->pickedItem() : nullptr;
  if (carried && !carried->isFood && !pm.insideHouse) {
    Stand();
    Press("WindowGame.PickButton");
    return;
  }
  House* home = Home(pm);
  if (pm.insideHouse) {
    if (pm.house && pm.house->curFood > 0) return Stand();
    LeaveHouse(pm);
    return;
  }
  glm::vec3 food;
  bool haveFood = NearestItem(true, false, food);
  // Home's heap when it is nearer than anything growing.
  if (home && home->curFood > 0 &&
      (!haveFood || Flat(DoorOf(*home) - Position()) < Flat(food - Position()))) {
    if (Offered(SpecialButtonState::ENTER_HOME)) {
      Stand();
      Press("WindowGame.SpecialButton");
      return;
    }
    GoTo(DoorOf(*home), 0.0f);
    return;
  }
  if (haveFood) GoTo(food, 0.0f);
}

void Bot::ActSleep(PlayerManager& pm) {
  // At the season's end the bot waits in the nest for the season to be over, so the sleep it
  // takes is the one that carries it into the next season.
  SeasonManager* sm = Managers::seasonManager.get();
  bool waitForSeason =
      sm && SeasonEnding() && !sm->CheckSeason() && pm.curSleep >= kSleepyShare * pm.maxSleep;
  if (Offered(SpecialButtonState::SLEEP) && !waitForSeason) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  House* bed = pm.insideHouse && pm.house && pm.house->haveNest ? pm.house.get() : nullptr;
  if (bed) {
    if (!InsideGoTo(pm, "NestZone")) Stand();
    return;
  }
  if (LeaveHouse(pm)) return;
  House* target = NearestHouse(true);
  if (!target) return Stand();
  if (Offered(SpecialButtonState::ENTER_HOME) && Flat(DoorOf(*target) - Position()) < 3.0f) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  GoTo(DoorOf(*target), 0.0f);
}

void Bot::ActStore(PlayerManager& pm) {
  House* home = Home(pm);
  if (pm.insideHouse) {
    Stand();
    if (!Press("WindowGame.PickButton")) LeaveHouse(pm);
    return;
  }
  if (!home) return Stand();
  if (Offered(SpecialButtonState::ENTER_HOME)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  GoTo(DoorOf(*home), 0.0f);
}

void Bot::ActGather(PlayerManager& pm) {
  if (LeaveHouse(pm)) return;
  PlayerScript* script = pm.playerScript.get();
  if (script && !script->picked && Pressable("WindowGame.PickButton") && script->buttons.pick) {
    Stand();
    Press("WindowGame.PickButton");
    return;
  }
  House* home = Home(pm);
  bool nestFirst = home && !home->haveNest;
  bool heapFull = home && home->curFood >= home->maxFood;
  glm::vec3 item;
  bool found = NearestItem(!nestFirst && !heapFull, nestFirst || heapFull, item) ||
               NearestItem(true, true, item);
  if (found) {
    GoTo(item, 0.0f);
    return;
  }
  // Nothing in sight: a walk about the forest.
  GoTo(Position() + Forward() * 10.0f + glm::vec3(random_.Range(-3.0f, 3.0f), 0.0f, 0.0f));
}

void Bot::ActMate(PlayerManager& pm) {
  if (LeaveHouse(pm)) return;
  if (Offered(SpecialButtonState::FAMILY_CREATE)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  glm::vec3 mate;
  if (NearestMate(mate)) GoTo(mate, 0.0f);
}

void Bot::ActChild(PlayerManager& pm) {
  if (ChildStage() > 0) return FeedChild(pm);
  if (Offered(SpecialButtonState::CHILD_CREATE)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  House* family = nullptr;
  for (const auto& ref : pm.houses) {
    if (ref && ref->ChildAllowed()) family = ref.get();
  }
  if (!family) return Stand();
  if (pm.insideHouse && pm.house.get() == family) {
    if (!InsideGoTo(pm, "NestZone")) Stand();
    return;
  }
  if (LeaveHouse(pm)) return;
  if (Offered(SpecialButtonState::ENTER_HOME)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  GoTo(DoorOf(*family), 0.0f);
}

// Food carried into the family house, to the child in the nest: its zone offers the feeding
// on the special button.
void Bot::FeedChild(PlayerManager& pm) {
  if (Offered(SpecialButtonState::CHILD_EAT)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  House* family = FamilyHouse(pm);
  if (!family) return Stand();
  if (pm.insideHouse && pm.house.get() == family) {
    ChildManager* cm = Managers::childManager.get();
    ChildScript* child = cm ? cm->child.get() : nullptr;
    if (child) {
      GoTo(child->transform().position(), 3.0f);
    } else if (!InsideGoTo(pm, "NestZone")) {
      Stand();
    }
    return;
  }
  if (LeaveHouse(pm)) return;
  if (Offered(SpecialButtonState::ENTER_HOME) && Flat(DoorOf(*family) - Position()) < 3.0f) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  GoTo(DoorOf(*family), 0.0f);
}

void Bot::ActFight(PlayerManager&) {
  glm::vec3 prey;
  float distance = 0.0f;
  if (!NearestCreature(true, prey, distance)) {
    HoldAttack(false);
    return Stand();
  }
  GoTo(prey, 0.0f);
  HoldAttack(distance < kBite);
}

void Bot::ActFlee(PlayerManager& pm) {
  glm::vec3 threat;
  float distance = 0.0f;
  if (!NearestCreature(false, threat, distance)) return Stand();
  // Home when it lies away from the threat, else straight away from it.
  House* home = Home(pm);
  glm::vec3 away = Position() + (Position() - threat) * 3.0f;
  if (home && glm::dot(DoorOf(*home) - Position(), Position() - threat) > 0.0f) {
    if (Offered(SpecialButtonState::ENTER_HOME)) {
      Stand();
      Press("WindowGame.SpecialButton");
      return;
    }
    away = DoorOf(*home);
  }
  GoTo(away, 0.0f);
}

// Up the nearest trunk for a few seconds, then a jump off it into a glide.
void Bot::ActClimb(PlayerManager& pm) {
  PlayerMove* move = pm.playerMove.get();
  if (!move) return;
  platform::Input& input = platform::Input::Of(world_);
  if (move->treeClimbEnabled) {
    if (climbStarted_ < 0.0) climbStarted_ = now_;
    input.ReleaseAxis("Horizontal");
    input.HoldAxis("Vertical", 1.0f);
    if (now_ - climbStarted_ < kClimbFor) return;
    Press("WindowGame.JumpButton");
    EndClimb();
    nextThink_ = now_ + 3.0;  // the glide down comes before anything else
    return;
  }
  // Off the trunk again (a fall, or the walk found no trunk in time): done for now.
  if (climbStarted_ >= 0.0 || now_ - climbSearchStart_ > kClimbSearch) return EndClimb();
  glm::vec3 trunk;
  if (!NearestTree(trunk)) return EndClimb();
  GoTo(trunk, 0.0f);
}

void Bot::EndClimb() {
  lastClimb_ = now_;
  goal_ = Goal::Gather;
}

bool Bot::NearestTree(glm::vec3& at) const {
  platform::GameObject* trees = world_.Find("Trees");
  if (!trees) return false;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < trees->childCount(); ++i) {
    const platform::GameObject* tree = trees->child(i);
    if (!tree || !tree->activeInHierarchy()) continue;
    glm::vec3 p = tree->transform().position();
    float d = Flat(p - Position());
    if (d >= best) continue;
    best = d;
    at = p;
  }
  return best < std::numeric_limits<float>::max();
}

}  // namespace acorn
