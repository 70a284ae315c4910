#pragma once

#include <glm/vec3.hpp>

#include "core/GameTypes.h"
#include "core/IPickeable.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class BoxCollider;
class MeshRenderer;
}  // namespace platform

namespace acorn {

// A berry, mushroom, acorn, toadstool or branch lying at its home place. It disappears when
// eaten or stored, or when the player goes far away, and grows back by chance once the player
// is near again.
class ItemScript : public platform::Component, public IPickeable {
 public:
  platform::Ref<platform::MeshRenderer> meshRenderer;
  platform::Ref<platform::BoxCollider> collider;
  glm::vec3 pickRotateOverride{0.0f};
  float pickScale = 1.0f;
  float baseScale = 1.0f;
  float spawnChance = 0.5f;
  float spawnInterval = 10.0f;
  ItemState state = ItemState::IDLE;
  glm::vec3 spawnCenter{0.0f};
  glm::vec3 spawnRot{0.0f};
  int maxSpawnDelayed = 5;
  int quality = 10;
  int points = 10;
  ItemResource itemId = ItemResource::BERRY;
  bool isFood = true;
  bool respawned = false;
  bool isBurried = false;
  bool isExisted = true;

  void Start() override;
  void Pick() override;
  void Drop() override;
  // The child takes the item into its mouth to eat it; Respawn(true) follows at once.
  void ChildPick();
  void Respawn(bool eating);
  void Activate();

  // The chance that one roll brings the item back, with the skin bonus of its kind.
  float RollChance() const;

 private:
  platform::Routine WaitForLoad();
  platform::Routine Disabled(float pause, bool eating);
  // Steps of 0.01 s of game time since `last`, which it moves to now.
  float StepsSince(double& last) const;
  platform::Routine Spawning();
  platform::Routine Idle();
  void StartStateRoutine(platform::Routine routine);
  void SetCollider(bool on);
  void ShowMesh(bool shown);
  bool MeshShown() const;
  void SetUniformScale(float scale);
  float DistanceToPlayer(const glm::vec3& from) const;
  bool InWinterScene() const;

  // One routine drives the item's state at a time: a new one replaces the last, so an item
  // consumed again while it waits never rolls twice.
  platform::RoutineHandle stateRoutine_;
};

}  // namespace acorn
