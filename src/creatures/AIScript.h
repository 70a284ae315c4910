#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameTypes.h"
#include "core/IDamageable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"

namespace platform {
class Animator;
class BoxCollider;
class GameObject;
class MeshRenderer;
class NavMeshAgent;
}  // namespace platform

namespace acorn {

class PlayerManager;

// One animal of the forest: it patrols its way points, notices and chases the player, bites,
// can be hurt and killed, lies dead, sinks and grows back later at one of its way points. Far
// from the player it hides, and then costs a distance check a second.
//
// Each state is a routine that ends at its next step once the state belongs to another; all of
// them stand still while the player sleeps (or lies dead).
class AIScript : public platform::Component, public IDamageable {
 public:
  enum class AIState : int32_t {
    WALKING = 0,
    PURSUIT = 1,
    ATTACK = 2,
    DIE = 3,
    SPAWNING = 4,
    DISABLED = 5
  };

  // found at start
  platform::Ref<platform::NavMeshAgent> navAgent;
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::MeshRenderer> mesh;
  platform::Ref<platform::BoxCollider> boxCollider;
  platform::NavPath tempPath;

  std::vector<std::string> attackAnimations;
  AIState state = AIState::DISABLED;
  bool walkingPaused = false;
  float spawnRadius = 150.0f;
  float aggressionOnRange = 25.0f;
  float aggressionOffRange = 45.0f;
  float aggressionOffInterval = 5.0f;
  float aggressionOnInterval = 12.0f;
  float aggressionCooldown = 0.0f;
  bool aggressive = false;
  bool aggressionEnable = false;
  bool aggressionPause = false;
  float repathCooldown = 0.0f;
  float repathPause = 8.0f;
  platform::Ref<platform::GameObject> wayPointsParentObj;
  bool destroyWayPointsObj = true;
  std::vector<glm::vec3> wayPoints;
  std::vector<bool> wayPointsStatus;
  int curWayPoint = 0;
  bool isReturningWay = false;
  float attackInterval = 3.0f;
  float attackCooldown = 0.0f;
  float attackRange = 3.0f;
  int maxHealth = 100;
  int curHealth = 100;
  int attackDamage = 5;
  float walkSpeed = 3.0f;
  float pursuitSpeed = 6.0f;
  float offset = 0.0f;
  float respawnInterval = 15.0f;
  glm::vec3 spawnCenter{0.0f};
  bool isPosSaved = false;
  glm::vec3 posSaved{0.0f};
  float dieInterval = 3.0f;
  AIid aiId = AIid::SQUIRREL;
  int expGain = 15;

  // The kind's sounds and the child's need a kill of this kind answers (NONE for squirrels
  // and wolves).
  static SoundIndex AttackSound(AIid kind, int which);  // which: 0 or 1
  static SoundIndex DieSound(AIid kind);
  static ChildNeed ChildNeedFor(AIid kind);
  // The kill reported to the child's needs (stage 2, out with the player).
  void ReportToChild() const;
  static const char* KindName(AIid kind);       // "MOUSE" ...
  static const char* StateName(AIState state);  // "WALKING" ...

  // IDamageable: the player's bite or the child's.
  void Damage(int amount) override;

  void Start() override;
  void Update() override;  // the per-frame path check and the animation speed

 private:
  // states
  platform::Routine Disabled(float pause);
  platform::Routine Spawning(glm::vec3 posToSpawn);
  platform::Routine Walking();
  platform::Routine Pursuit();
  platform::Routine Attack();
  platform::Routine Die();
  platform::Routine PlayerLook();
  platform::Routine WaitWhileAsleep();
  // Computes a path to `target`, waits while it is pending and applies it.
  platform::Routine PathTo(glm::vec3 target);
  platform::Routine PathBelowPlayer();
  void GiveUp();
  void StartPursuit();
  void Killed();

  // parts
  void BuildPatrol();
  void SeedRandom();
  glm::vec3 OnMesh(const glm::vec3& p) const;
  void ShowParts(bool shown);
  void ApplyScale(float scale);
  void SetFlags(bool move, bool idle, bool pursuit);
  void Play(SoundIndex sound) const;

  // the player
  PlayerManager* Player() const;
  bool Sleeping() const;
  glm::vec3 PlayerPosition() const;
  float DistanceToPlayer() const;

  std::vector<platform::MeshRenderer*> renderers_;
  platform::Random random_;
};

}  // namespace acorn
