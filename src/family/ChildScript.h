#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "core/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/navigation/NavMesh.h"

namespace platform {
class Animator;
class Collider;
class MeshRenderer;
class NavMeshAgent;
}  // namespace platform

namespace acorn {

class ChildManager;
class ChildNeedsScript;
class ItemScript;
class PlayerScript;

// The child figure ("Squirrel_Child"): a state machine over ChildState. Each state runs one
// timed routine that moves the child, poses it and picks the next state. It follows the player,
// idles round it, rides on its back where it cannot walk, sits in the nest at home, eats, drinks
// at water and bites what the player bites. A change of place is hidden by a shrink-and-grow.
//
// Index: state changes / states / the transition / the zone / the body / navigation
class ChildScript : public platform::Component {
 public:
  platform::Ref<platform::NavMeshAgent> _navAgent;
  platform::Ref<platform::MeshRenderer> _mesh;
  platform::Ref<platform::Animator> _animator;
  platform::Ref<platform::GameObject> nestPosObj;  // the seat in a nest without a house seat
  platform::Ref<platform::GameObject> backPosObj;  // the seat on the player's back
  platform::NavPath tempPath;                      // the buffer of every path request
  platform::RoutineHandle currentCor;
  float idleSpeed = 2.0f;
  float followSpeed = 8.0f;
  platform::Ref<platform::GameObject> curPlayerTarget;  // the creature the player last hit
  float aggressionOffInterval = 4.0f;
  float aggressionCooldown = 0.0f;
  float attackInterval = 1.5f;
  float attackCooldown = 0.0f;
  float attackRange = 3.0f;
  bool disappearingEnabled = false;
  platform::Ref<ItemScript> curFood;  // the food on the ground chosen for the child
  ChildState previousState = ChildState::FOLLOWING;

  // ---------------------------------------------------------------- state changes
  // The only way to change state; a change to the current state is ignored.
  void ChangeState(ChildState newState);
  void PlayerAttack(platform::GameObject& target);
  ChildState State() const;

  // ---------------------------------------------------------------- the body
  float Size() const;
  void SetSize(float size);
  bool MeshShown() const;

  // ---------------------------------------------------------------- the zone
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // ---------------------------------------------------------------- navigation
  // 2 m to the player's left and 4 m ahead, on the walkable ground within 4 m, or none.
  std::optional<glm::vec3> FollowPoint() const;
  // One frame of following: the path to the follow point and the pace to it.
  enum class FollowResult { Going, Lost, Stopped };
  FollowResult FollowStep();

 private:
  // ---------------------------------------------------------------- states
  platform::Routine StateRoutine(ChildState state);
  platform::Routine Following();
  platform::Routine Idle();
  platform::Routine BackSitting();
  platform::Routine NestSitting();
  platform::Routine Disabled(bool activate);
  platform::Routine Spawning();
  platform::Routine Eating(ChildState previous);
  platform::Routine Attack();
  platform::Routine TargetLook();
  platform::Routine Drink();
  platform::Routine Disappearing(ChildState next);
  void FinishMeal(ItemScript& item);
  bool TargetAlive() const;
  void ResetPose();
  void DetachFromPlayer();

  // ---------------------------------------------------------------- helpers
  ChildManager* Manager() const;
  ChildNeedsScript* Needs() const;
  PlayerScript* Player() const;
  platform::GameObject* PlayerObject() const;
  bool PlayerMoving() const;
  void Bool(const char* name, bool value);
  void Float(const char* name, float value);
  void ShowBody(bool shown);
  void SpeedFromDistance(float fullSpeed, float slowSpeed);
  platform::GameObject* NestSeat() const;

  // ---------------------------------------------------------------- navigation
  std::optional<glm::vec3> OnMesh(glm::vec3 point, float radius) const;
  void AgentEnabled(bool enabled);
  void AgentSpeed(float speed);
  float StoppingDistance() const;
  void SetStoppingDistance(float distance);
  void SetDestination(glm::vec3 point);
  bool PathPending() const;
  bool HasPath() const;
  float RemainingDistance() const;
  glm::vec3 Velocity() const;

  int changeCount_ = 0;  // state changes so far: a nested change keeps its own routine
};

}  // namespace acorn
