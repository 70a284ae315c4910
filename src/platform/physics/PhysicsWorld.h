#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace platform {

// The collision world of a scene: static ground and trees, moving bodies and trigger zones on
// 32 layers. There is no rigid-body dynamics: bodies are placed by their owners, characters
// move by sweeps, and every step reports which trigger pairs really touch.
//
// Index:
//   layers      SetLayerCollision, LayersCollide, LayerMask
//   bodies      Create, Destroy, SetPose, SetEnabled, SetLayer, SetTrigger, SetShape
//   queries     Raycast, RaycastAll, OverlapBox
//   sweeps      SweepBody, Penetration (the character controller's tools)
//   step        Step, TriggerEvents
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // layers: a symmetric 32 x 32 matrix; every pair collides by default.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  uint32_t LayerMask(int layer) const;

  // bodies
  ColliderId Create(const BodyDesc& desc);
  void Destroy(ColliderId id);  // its trigger pairs are dropped without exit events
  bool Exists(ColliderId id) const;
  void SetPose(ColliderId id, const glm::vec3& position, const glm::quat& rotation);
  // A disabled body is out of the world: no hits, no pairs. Disabling sends no exit event;
  // enabling while overlapping sends a new enter on the next step.
  void SetEnabled(ColliderId id, bool enabled);
  void SetLayer(ColliderId id, int layer);
  void SetTrigger(ColliderId id, bool isTrigger);
  void SetShape(ColliderId id, const ShapeDesc& shape);
  bool IsEnabled(ColliderId id) const;
  bool IsTrigger(ColliderId id) const;
  int Layer(ColliderId id) const;
  uintptr_t User(ColliderId id) const;
  glm::vec3 Position(ColliderId id) const;
  glm::quat Rotation(ColliderId id) const;
  size_t BodyCount() const;

  // queries. `direction` need not be unit length; a zero direction hits nothing.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RayHit& hit,
               uint32_t layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Collide) const;
  // Every body along the ray, nearest first, each surface once. Returns the hit count;
  // `hits` is cleared first and keeps its capacity.
  size_t RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    std::vector<RayHit>& hits, uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide) const;
  // Bodies that touch an oriented box, each once, in slot order.
  size_t OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                    const glm::quat& rotation, std::vector<ColliderId>& found,
                    uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide) const;

  // sweeps: the body's own convex shape, placed with its shape centre at `shapeCenter`,
  // swept along `direction` for `distance`. Ignores the body itself and all triggers.
  bool SweepBody(ColliderId self, const glm::vec3& shapeCenter, const glm::quat& rotation,
                 const glm::vec3& direction, float distance, uint32_t layerMask,
                 SweepHit& hit) const;
  // The push that takes the body's shape at `shapeCenter` out of the solid bodies it overlaps
  // (zero when free).
  glm::vec3 Penetration(ColliderId self, const glm::vec3& shapeCenter, const glm::quat& rotation,
                        uint32_t layerMask) const;

  // step: finds the touching trigger pairs and turns them into enter / stay / exit events,
  // ordered by pair.
  void Step();
  std::span<const TriggerEvent> TriggerEvents() const;

  struct Impl;  // Bullet's objects; defined where Bullet is included

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
