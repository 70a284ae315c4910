#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class Collider;
class World;

// The collision world of a running game, on a persistent object named "Physics". Each physics
// step it brings moved colliders up to date, finds the touching trigger pairs and calls
// OnTriggerEnter / Stay / Exit on the active components of each collider's own object.
class PhysicsSystem : public Component {
 public:
  static constexpr const char* kObjectName = "Physics";
  // The world's physics, made on first use.
  static PhysicsSystem& Of(World& world);

  PhysicsWorld& physics() { return physics_; }
  const PhysicsWorld& physics() const { return physics_; }

  // queries with the colliders behind the hits
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RayHit& hit,
               uint32_t layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Collide) const;
  size_t RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    std::vector<RayHit>& hits, uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide) const;
  size_t OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                    const glm::quat& rotation, std::vector<Collider*>& found,
                    uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide) const;
  // The collider a hit or a body belongs to, or null when it is gone.
  Collider* ColliderOf(ColliderId body) const;
  Collider* ColliderOf(const RayHit& hit) const { return ColliderOf(hit.collider); }

  // One physics step: sync, trigger pairs, callbacks. The world's fixed step calls it.
  void Step();

  void Awake() override;
  void OnDestroy() override;

  // How many resting colliders are checked for movement per step; a resting collider that
  // game code moves is noticed within (colliders / this) steps and checked every step after.
  static constexpr size_t kRestingChecksPerStep = 64;

 private:
  friend class Collider;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  bool Sync(Collider& collider);
  void Dispatch(const TriggerEvent& event);

  PhysicsWorld physics_;
  std::vector<Collider*> colliders_;
  // The moving ones among them, in the same order, made again after any change to the list or
  // to a collider's moving mark: a step then does not visit the thousand resting ones.
  std::vector<Collider*> moving_;
  bool movingStale_ = true;
  mutable std::vector<ColliderId> scratch_;
  size_t restingCursor_ = 0;
  int systemId_ = 0;
};

}  // namespace platform
