#include "creatures/AIScript.h"

#include <algorithm>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/IGameHud.h"
#include "core/IQuests.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "core/SoundManager.h"
#include "creatures/WayPoint.h"
#include "family/ChildManager.h"
#include "family/ChildNeedsScript.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerScript.h"

// Index:
//   kinds          sounds, child needs and names by kind
//   start-up       the patrol and the parts
//   per frame      the path check
//   states         Disabled, Spawning, Walking, Pursuit, Attack, PlayerLook, Die
//   damage         Damage and the kill
//   helpers        paths, parts, the player

namespace acorn {

using platform::Routine;
namespace Wait = platform::Wait;
using State = AIScript::AIState;

namespace {

// A way point, a spawn spot or a fallback under the player counts as on the mesh within this.
constexpr float kMeshReach = 1.0f;
constexpr float kScaleStep = 0.05f;
constexpr float kScaleWait = 0.01f;
constexpr int kSinkSteps = 40;
constexpr float kSinkStep = 0.05f;

}  // namespace

// kinds

SoundIndex AIScript::AttackSound(AIid kind, int which) {
  return static_cast<SoundIndex>(7 + 3 * ToInt(kind) + (which ? 1 : 0));
}

SoundIndex AIScript::DieSound(AIid kind) {
  return static_cast<SoundIndex>(9 + 3 * ToInt(kind));
}

ChildNeed AIScript::ChildNeedFor(AIid kind) {
  switch (kind) {
    case AIid::MOUSE:
      return ChildNeed::ATTACK_MOUSE;
    case AIid::SNAKE:
      return ChildNeed::ATTACK_SNAKE;
    case AIid::BADGER:
      return ChildNeed::ATTACK_BADGER;
    case AIid::SQUIRREL:
    case AIid::WOLF:
      break;
  }
  return ChildNeed::NONE;
}

const char* AIScript::KindName(AIid kind) {
  switch (kind) {
    case AIid::MOUSE:
      return "MOUSE";
    case AIid::SNAKE:
      return "SNAKE";
    case AIid::SQUIRREL:
      return "SQUIRREL";
    case AIid::WOLF:
      return "WOLF";
    case AIid::BADGER:
      return "BADGER";
  }
  return "?";
}

const char* AIScript::StateName(AIState s) {
  switch (s) {
    case State::WALKING:
      return "WALKING";
    case State::PURSUIT:
      return "PURSUIT";
    case State::ATTACK:
      return "ATTACK";
    case State::DIE:
      return "DIE";
    case State::SPAWNING:
      return "SPAWNING";
    case State::DISABLED:
      return "DISABLED";
  }
  return "?";
}

// start-up

void AIScript::Start() {
  tempPath.polys.reserve(platform::NavMesh::kMaxPathPolys);
  BuildPatrol();
  spawnCenter = transform().position();
  SeedRandom();
  navAgent = gameObject().GetComponent<platform::NavMeshAgent>();
  animator = gameObject().GetComponent<platform::Animator>();
  mesh = gameObject().GetComponentInChildren<platform::MeshRenderer>(true);
  boxCollider = gameObject().GetComponent<platform::BoxCollider>();
  gameObject().GetComponentsInChildren<platform::MeshRenderer>(renderers_, true);
  state = State::DISABLED;
  StartRoutine(Disabled(0.01f));
  offset = random_.Range(0.0f, 0.1f);
}

// Each animal draws from its own stream, seeded from the run's seed and where it stands: the
// forest's animals then never shift the random draws of the quests, the items or the child.
void AIScript::SeedRandom() {
  platform::Random copy = world().random();  // a copy: the run's own stream is left as it was
  uint32_t bits[3];
  std::memcpy(bits, &spawnCenter.x, sizeof bits);
  uint64_t place = (uint64_t(bits[0]) * 73856093u) ^ (uint64_t(bits[1]) * 19349663u) ^
                   (uint64_t(bits[2]) * 83492791u);
  random_.Seed((uint64_t(copy.NextU32()) << 32) ^ place ^ uint64_t(ToInt(aiId)));
}

void AIScript::BuildPatrol() {
  wayPoints.clear();
  wayPointsStatus.clear();
  platform::GameObject* parent = wayPointsParentObj.get();
  if (parent && !parent->children().empty()) {
    for (const auto& child : parent->children()) {
      wayPoints.push_back(OnMesh(child->transform().position()));
      const WayPoint* marker = child->GetComponent<WayPoint>();
      wayPointsStatus.push_back(marker ? marker->stopHere : true);
    }
    if (destroyWayPointsObj) world().Destroy(*parent);
    return;
  }
  wayPoints.push_back(OnMesh(transform().position()));
  wayPointsStatus.push_back(true);
}

// per frame

void AIScript::Update() {
  platform::NavMeshAgent* agent = navAgent.get();
  platform::Animator* anim = animator.get();
  if (anim && anim->enabled() && agent)
    anim->SetFloat("speed", glm::length(agent->velocity()) / 3.0f);
  if (!agent || !agent->isActiveAndEnabled()) return;
  // Nothing walks on while the player sleeps: the agent keeps its path and stands.
  agent->isStopped = Sleeping();
  if (agent->isStopped) return;
  if (state != State::WALKING && state != State::PURSUIT) return;
  if (!agent->hasPath() || agent->remainingDistance() <= agent->stoppingDistance + 0.1f) {
    agent->ResetPath();
    SetFlags(false, true, false);
    return;
  }
  if (anim) anim->SetBool("idle", false);
  bool chasing = state == State::PURSUIT;
  if (anim) {
    anim->SetBool("pursuit", chasing);
    anim->SetBool("move", !chasing);
  }
}

// states

Routine AIScript::WaitWhileAsleep() {
  while (Sleeping())
    co_await Wait::NextFrame();
}

Routine AIScript::Disabled(float pause) {
  if (pause != 0.0f && !wayPoints.empty()) {
    int count = static_cast<int>(wayPoints.size());
    curWayPoint = random_.Range(0, count);
    if (curWayPoint == count - 1) isReturningWay = true;
    if (curWayPoint == 0) isReturningWay = false;
  }
  if (mesh && mesh->enabled()) {
    for (float scale = 1.0f; scale > 0.0f;) {
      scale = std::max(0.0f, scale - kScaleStep);
      ApplyScale(scale);
      co_await Wait::Seconds(kScaleWait);
    }
  }
  ShowParts(false);
  if (pause != 0.0f) co_await Wait::Seconds(pause);
  for (;;) {
    if (state != State::DISABLED) co_return;
    co_await WaitWhileAsleep();
    glm::vec3 place = pause != 0.0f && !wayPoints.empty()
                          ? wayPoints[static_cast<size_t>(curWayPoint)]
                          : (isPosSaved ? posSaved : spawnCenter);
    if (glm::distance(PlayerPosition(), place) < spawnRadius && Player()) {
      state = State::SPAWNING;
      StartRoutine(Spawning(place));
      co_return;
    }
    co_await Wait::Seconds(offset + 1.0f);
  }
}

Routine AIScript::Spawning(glm::vec3 posToSpawn) {
  transform().SetPosition(OnMesh(posToSpawn));
  ApplyScale(0.0f);
  curHealth = maxHealth;
  ShowParts(true);
  for (float scale = kScaleStep; scale < 1.0f; scale += kScaleStep) {
    ApplyScale(scale);
    co_await Wait::Seconds(kScaleWait);
  }
  // The steps of 0.05 stop just short of 1 in floating point; the animal's size is 1.
  ApplyScale(1.0f);
  state = State::WALKING;
  if (platform::NavMeshAgent* agent = navAgent.get()) agent->stoppingDistance = 0.1f;
  isPosSaved = false;
  int last = static_cast<int>(wayPoints.size()) - 1;
  curWayPoint = std::clamp(curWayPoint + (isReturningWay ? -1 : 1), 0, std::max(last, 0));
  if (!wayPoints.empty()) co_await PathTo(wayPoints[static_cast<size_t>(curWayPoint)]);
  StartRoutine(Walking());
}

Routine AIScript::Walking() {
  aggressionEnable = false;
  if (platform::NavMeshAgent* agent = navAgent.get()) agent->speed = walkSpeed;
  if (state != State::WALKING) co_return;
  for (;;) {
    co_await WaitWhileAsleep();
    PlayerManager* pm = Player();
    float d = DistanceToPlayer();
    if (d > spawnRadius) {
      isPosSaved = true;
      posSaved = transform().position();
      state = State::DISABLED;
      StartRoutine(Disabled(0.0f));
      co_return;
    }
    if (aggressive && aggressionPause) {
      if (aggressionCooldown < aggressionOnInterval) aggressionCooldown += offset + 1.0f;
      if (aggressionCooldown >= aggressionOnInterval) aggressionPause = false;
    }
    if (pm && pm->beastAggressionEnabled && aggressive && d <= aggressionOnRange &&
        !aggressionPause) {
      if (ScreenState* wm = Managers::screen.get(); wm && wm->Hud()) wm->Hud()->Aggro();
      isPosSaved = true;
      posSaved = transform().position();
      // The same timer counted the pause that just ended; left at 12 s it would end the new
      // chase on its first tick whenever the animal was standing, and it would never chase again.
      aggressionCooldown = 0.0f;
      co_await PathTo(PlayerPosition());
      state = State::PURSUIT;
      if (platform::NavMeshAgent* agent = navAgent.get())
        agent->stoppingDistance = attackRange - 0.5f;
      StartRoutine(Pursuit());
      co_return;
    }
    platform::NavMeshAgent* agent = navAgent.get();
    bool arrived =
        !agent || !agent->hasPath() || agent->remainingDistance() <= agent->stoppingDistance + 0.5f;
    if (arrived && walkingPaused) {
      if (agent) agent->ResetPath();
      repathCooldown += offset + 1.0f;
      if (repathCooldown >= repathPause + 10.0f * offset) {
        walkingPaused = false;
        repathCooldown = 0.0f;
      }
    } else if (arrived && !wayPoints.empty()) {
      co_await PathTo(wayPoints[static_cast<size_t>(curWayPoint)]);
      int last = static_cast<int>(wayPoints.size()) - 1;
      if (last >= 1) {
        walkingPaused = wayPointsStatus[static_cast<size_t>(curWayPoint)];
        if (curWayPoint == last) isReturningWay = true;
        if (curWayPoint == 0) {
          isReturningWay = false;
          curWayPoint = 1;
        } else {
          curWayPoint += isReturningWay ? -1 : 1;
        }
      }
    }
    if (attackCooldown < attackInterval) attackCooldown += offset + 1.0f;
    co_await Wait::Seconds(offset + 1.0f);
    if (state != State::WALKING) co_return;
  }
}

Routine AIScript::Pursuit() {
  aggressionEnable = true;
  if (platform::NavMeshAgent* agent = navAgent.get()) agent->speed = pursuitSpeed;
  if (state != State::PURSUIT) co_return;
  for (;;) {
    co_await WaitWhileAsleep();
    if (glm::distance(PlayerPosition(), posSaved) > aggressionOffRange) {
      GiveUp();
      co_return;
    }
    if (DistanceToPlayer() <= attackRange) {
      state = State::ATTACK;
      StartRoutine(Attack());
      StartRoutine(PlayerLook());
      co_return;
    }
    co_await PathTo(PlayerPosition());
    platform::NavMeshAgent* agent = navAgent.get();
    if (agent && !agent->hasPath()) co_await PathBelowPlayer();
    // Standing still (the path check set "idle") too long ends the chase.
    if (animator && animator->GetBool("idle")) {
      if (aggressionCooldown < aggressionOffInterval) aggressionCooldown += offset + 0.1f;
    } else {
      aggressionCooldown = 0.0f;
    }
    if (aggressionCooldown >= aggressionOffInterval) {
      GiveUp();
      co_return;
    }
    if (attackCooldown < attackInterval) attackCooldown += offset + 0.1f;
    co_await Wait::Seconds(offset + 0.1f);
    if (state != State::PURSUIT) co_return;
  }
}

Routine AIScript::Attack() {
  if (platform::NavMeshAgent* agent = navAgent.get()) agent->ResetPath();
  SetFlags(false, true, false);
  if (state != State::ATTACK) co_return;
  for (;;) {
    co_await WaitWhileAsleep();
    PlayerManager* pm = Player();
    if (!pm || pm->curHealth <= 0) {
      GiveUp();
      co_return;
    }
    if (DistanceToPlayer() > attackRange) {
      co_await PathTo(PlayerPosition());
      state = State::PURSUIT;
      if (platform::NavMeshAgent* agent = navAgent.get())
        agent->stoppingDistance = attackRange - 0.5f;
      StartRoutine(Pursuit());
      co_return;
    }
    if (attackCooldown >= attackInterval) {
      attackCooldown = 0.0f;
      platform::Random& random = random_;
      std::string trigger = attackAnimations.empty()
                                ? std::string("Attack")
                                : attackAnimations[static_cast<size_t>(
                                      random.Range(0, static_cast<int>(attackAnimations.size())))];
      if (animator) animator->SetTrigger(trigger);
      Play(AttackSound(aiId, random.Range(0, 2)));
      if (PlayerScript* player = pm->playerScript.get()) player->Damage(attackDamage, true);
      if (pm->curHealth <= 0) {
        GiveUp();
        co_return;
      }
    }
    if (attackCooldown < attackInterval) attackCooldown += offset + 0.1f;
    co_await Wait::Seconds(offset + 0.1f);
    if (state != State::ATTACK) co_return;
  }
}

Routine AIScript::PlayerLook() {
  while (state == State::ATTACK && !Sleeping()) {
    glm::vec3 here = transform().position();
    glm::vec3 look = PlayerPosition() - here;
    look.y = 0.0f;
    if (glm::length(look) > 1e-3f)
      transform().SetRotation(glm::quatLookAt(-glm::normalize(look), glm::vec3(0, 1, 0)));
    co_await Wait::NextFrame();
  }
}

void AIScript::GiveUp() {
  aggressionCooldown = 0.0f;
  walkingPaused = false;
  aggressionEnable = false;
  aggressionPause = true;
  curHealth = maxHealth;
  if (platform::NavMeshAgent* agent = navAgent.get()) {
    agent->ResetPath();
    agent->stoppingDistance = 0.1f;
  }
  state = State::WALKING;
  StartRoutine(Walking());
}

Routine AIScript::Die() {
  if (navAgent) navAgent->SetEnabled(false);
  if (boxCollider) boxCollider->SetEnabled(false);
  SetFlags(false, false, false);
  if (animator) animator->SetTrigger("Die");
  Play(DieSound(aiId));
  for (float counted = 0.0f; state == State::DIE && counted < dieInterval;) {
    co_await Wait::Seconds(1.0f);
    if (Sleeping()) {
      co_await WaitWhileAsleep();
      continue;  // a second that ended in sleep is not counted
    }
    counted += 1.0f;
  }
  for (int i = 0; i < kSinkSteps; ++i) {
    transform().SetPosition(transform().position() - glm::vec3(0.0f, kSinkStep, 0.0f));
    co_await Wait::Seconds(kScaleWait);
  }
  state = State::DISABLED;
  StartRoutine(Disabled(respawnInterval));
}

// damage

void AIScript::Damage(int amount) {
  // A dead or hidden animal has nothing left to lose: a second blow would pay its experience
  // and its quest count twice.
  if (state == State::DIE || state == State::DISABLED) return;
  curHealth = std::clamp(curHealth - amount, 0, maxHealth);
  // The killing blow is checked before any chase starts: a chase begun with the player out
  // of range gives up at once and heals, which would undo the kill (the child bites from
  // wherever it stands).
  if (curHealth == 0) {
    Killed();
    return;
  }
  if (state != State::PURSUIT && state != State::ATTACK) StartPursuit();
  if (animator) animator->SetTrigger("TakeDamage");
}

void AIScript::StartPursuit() {
  aggressionEnable = true;
  aggressionPause = false;
  aggressionCooldown = 0.0f;
  state = State::PURSUIT;
  if (platform::NavMeshAgent* agent = navAgent.get()) agent->stoppingDistance = attackRange - 0.5f;
  isPosSaved = true;
  posSaved = transform().position();
  StartRoutine(Pursuit());
}

void AIScript::Killed() {
  aggressionEnable = false;
  curHealth = 0;
  if (PlayerManager* pm = Player()) pm->ExpGain(expGain);
  ReportToChild();
  SendQuestEvent(QuestEvent::AI_KILLED, ToInt(aiId), 0);
  state = State::DIE;
  StartRoutine(Die());
}

// An older child out with the player counts the kill as a hunt, whoever made it.
void AIScript::ReportToChild() const {
  ChildManager* cm = Managers::childManager.get();
  if (!cm || cm->childStage != 2 || !cm->needsScript) return;
  ChildState s = cm->state;
  if (s != ChildState::FOLLOWING && s != ChildState::IDLE && s != ChildState::ATTACK) return;
  ChildNeed need = ChildNeedFor(aiId);
  if (need != ChildNeed::NONE) cm->needsScript->ReportProgress(need);
}

// helpers

Routine AIScript::PathTo(glm::vec3 target) {
  platform::NavMeshAgent* agent = navAgent.get();
  if (!agent || !agent->isActiveAndEnabled()) co_return;
  agent->CalculatePath(target, tempPath);
  while (agent->pathPending())
    co_await Wait::NextFrame();
  agent->SetPath(tempPath);
}

// The player is off the mesh (up a tree): the first point straight below it that has mesh
// near it.
Routine AIScript::PathBelowPlayer() {
  PlayerManager* pm = Player();
  if (!pm) co_return;
  glm::vec3 from = PlayerPosition();
  if (PlayerScript* player = pm->playerScript.get(); player && player->center)
    from = player->center->transform().position();
  thread_local std::vector<platform::RayHit> hits;
  platform::PhysicsSystem::Of(world()).RaycastAll(from, glm::vec3(0.0f, -1.0f, 0.0f), 1000.0f,
                                                  hits);
  platform::NavMeshSystem& nav = platform::NavMeshSystem::Of(world());
  for (const platform::RayHit& hit : hits) {
    platform::NavHit onMesh;
    if (!nav.FindNearest(hit.point, kMeshReach, onMesh)) continue;
    co_await PathTo(onMesh.position);
    co_return;
  }
}

glm::vec3 AIScript::OnMesh(const glm::vec3& p) const {
  platform::NavHit hit;
  if (platform::NavMeshSystem::Of(world()).FindNearest(p, kMeshReach, hit)) return hit.position;
  return p;
}

void AIScript::ShowParts(bool shown) {
  for (platform::MeshRenderer* r : renderers_)
    r->SetEnabled(shown);
  if (animator) animator->SetEnabled(shown);
  // The skinned body's pose is worked out every frame: a hidden animal needs none.
  if (auto* pose = gameObject().GetComponent<platform::SkeletonAnimator>()) pose->SetEnabled(shown);
  if (navAgent) navAgent->SetEnabled(shown);
  if (boxCollider) boxCollider->SetEnabled(shown);
}

// The body grows and shrinks, not the animal's object: its box collider keeps its size, so an
// animal still growing in can be bitten.
void AIScript::ApplyScale(float scale) {
  for (platform::MeshRenderer* r : renderers_)
    if (&r->gameObject() != &gameObject()) r->transform().SetLocalScale(glm::vec3(scale));
}

void AIScript::SetFlags(bool move, bool idle, bool pursuit) {
  if (!animator) return;
  animator->SetBool("move", move);
  animator->SetBool("idle", idle);
  animator->SetBool("pursuit", pursuit);
}

void AIScript::Play(SoundIndex sound) const {
  if (SoundManager* sm = Managers::soundManager.get()) sm->PlayAudioClip(sound);
}

PlayerManager* AIScript::Player() const {
  return Managers::playerManager.get();
}

bool AIScript::Sleeping() const {
  PlayerManager* pm = Player();
  return pm && pm->sleeping;
}

glm::vec3 AIScript::PlayerPosition() const {
  PlayerManager* pm = Player();
  if (pm && pm->squirrel) return pm->squirrel->transform().position();
  // Without a player the animal stays hidden: the player is "infinitely" far away.
  return glm::vec3(1e9f);
}

float AIScript::DistanceToPlayer() const {
  return glm::distance(transform().position(), PlayerPosition());
}

}  // namespace acorn
