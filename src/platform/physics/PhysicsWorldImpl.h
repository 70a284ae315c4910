#pragma once

// Inside the physics world only: the bodies' slots and the Bullet objects behind PhysicsWorld,
// shared by the files that make it up (bodies and the step, shapes, ray and box queries, the
// character's sweeps, the ground's touch test).

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btSubSimplexConvexCast.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshData.h"

namespace platform {

// conversions

inline btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}

// Contacts closer than this count as touching: GJK reports a hair of separation for faces that
// lie exactly on each other.
constexpr float kTouchTolerance = 1e-3f;
// How far a moving body's broadphase bounds reach beyond its shape. Walking bodies then update
// the broadphase every few steps instead of on every one.
constexpr float kBoundsSlack = 0.5f;
// Two hits on one body closer than this are the same surface reported once per shared edge.
constexpr float kSameHitDistance = 1e-4f;

inline uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// Body, Impl

struct Body {
  uint32_t generation = 0;  // counts the slot's lives; 0 before the first
  bool alive = false;
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::shared_ptr<const HeightfieldData> heightfield;
  std::shared_ptr<const MeshData> mesh;
  ShapeDesc desc;
  glm::vec3 shapeOffset{0.0f};  // from the pose to the Bullet shape's origin, local frame
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int layer = 0;
  bool trigger = false;
  bool isStatic = true;
  bool enabled = true;
  bool inWorld = false;
  uintptr_t user = 0;
  // Changes with every new pose in the world (and every time the body joins it): a pair whose
  // two stamps are those of its last test still touches as it did.
  uint64_t poseStamp = 0;
  // A moving body's bounds in the broadphase, grown by kBoundsSlack: it is moved there only
  // when its shape leaves them.
  btVector3 slackMin{0, 0, 0}, slackMax{0, 0, 0};
  bool hasSlack = false;
};

struct PairFilter : btOverlapFilterCallback {
  const PhysicsWorld::Impl* impl = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// The narrow phase of a pair runs again only when one of its bodies has moved since its last
// test. A trigger pair's contacts are read only as "touching or not", and Bullet's test of the
// same two poses finds the same contacts again (a pair keeps its contacts between tests), so
// only the cost changes; the squirrel standing in a house's zones made this most of a step.
struct PairDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  PhysicsWorld::Impl* impl = nullptr;
};

void TestMovedPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                    const btDispatcherInfo& info);

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  PairDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  PairFilter filter;

  std::array<uint32_t, kLayerCount> layerMasks;
  std::vector<Body> bodies;
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> grounds;  // heightfield bodies, swept and touched by hand
  std::vector<uint32_t> movers;   // bodies that are not static
  size_t liveCount = 0;

  std::vector<uint64_t> pairs;     // touching trigger pairs of the last step, sorted
  std::vector<uint64_t> newPairs;  // scratch for the step
  std::vector<TriggerEvent> events;

  // The pairs tested (or found unmoved) in the last step and in this one, with the bodies'
  // pose stamps at their last test.
  struct Tested {
    uint64_t key;
    uint64_t stamp0, stamp1;
  };
  std::vector<Tested> tested, nowTested;
  uint64_t stamps = 0;

  Impl() {
    layerMasks.fill(kAllLayers);
    dispatcher.impl = this;
    dispatcher.setNearCallback(&TestMovedPairs);
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    // The tree of resting bodies hardly changes after the scene is built; re-balancing one
    // percent of it on every step cost more than the rest of the broadphase.
    broadphase.m_fupdates = 0;
  }

  ~Impl() {
    for (Body& body : bodies)
      if (body.alive) RemoveFromWorld(body);
  }

  Body* Find(ColliderId id) {
    if (!id.Valid() || id.index >= bodies.size()) return nullptr;
    Body& body = bodies[id.index];
    return body.alive && body.generation == id.generation ? &body : nullptr;
  }
  const Body* Find(ColliderId id) const { return const_cast<Impl*>(this)->Find(id); }

  const Body& Of(const btCollisionObject* object) const { return bodies[object->getUserIndex()]; }
  ColliderId IdOf(uint32_t index) const { return ColliderId{index, bodies[index].generation}; }

  bool LayersCollide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }

  // Queries see a body when its layer is in the mask and it is not a trigger that the query
  // skips. Disabled bodies are not in the world at all.
  bool Accepts(const btCollisionObject* object, uint32_t mask, bool ignoreTriggers) const {
    const Body& body = Of(object);
    if (!((mask >> body.layer) & 1u)) return false;
    return !(ignoreTriggers && body.trigger);
  }

  btTransform ShapeTransform(const Body& body) const {
    btTransform pose(ToBt(body.rotation), ToBt(body.position));
    return pose * btTransform(btQuaternion::getIdentity(), ToBt(body.shapeOffset));
  }

  void AddToWorld(Body& body) {
    if (body.inWorld || !body.enabled) return;
    body.object->setWorldTransform(ShapeTransform(body));
    body.poseStamp = ++stamps;
    world.addCollisionObject(body.object.get(), static_cast<int>(LayerBit(body.layer)),
                             static_cast<int>(layerMasks[body.layer]));
    body.inWorld = true;
    body.hasSlack = false;
  }

  // Queries and pairs read exact shapes after the broadphase, so looser bounds only add
  // candidates, never hits.
  void MoveBounds(Body& body) {
    btVector3 lo, hi;
    body.shape->getAabb(body.object->getWorldTransform(), lo, hi);
    if (body.hasSlack && lo.x() >= body.slackMin.x() && lo.y() >= body.slackMin.y() &&
        lo.z() >= body.slackMin.z() && hi.x() <= body.slackMax.x() && hi.y() <= body.slackMax.y() &&
        hi.z() <= body.slackMax.z())
      return;
    btVector3 slack(kBoundsSlack, kBoundsSlack, kBoundsSlack);
    body.slackMin = lo - slack;
    body.slackMax = hi + slack;
    body.hasSlack = true;
    broadphase.setAabb(body.object->getBroadphaseHandle(), body.slackMin, body.slackMax,
                       &dispatcher);
  }

  void RemoveFromWorld(Body& body) {
    if (!body.inWorld) return;
    world.removeCollisionObject(body.object.get());
    body.inWorld = false;
  }

  // Re-entering the broadphase makes the pair filter judge the body's pairs again.
  void Refilter(Body& body) {
    if (!body.inWorld) return;
    RemoveFromWorld(body);
    AddToWorld(body);
  }

  void TrackMover(uint32_t index) {
    std::erase(movers, index);
    if (bodies[index].alive && !bodies[index].isStatic) movers.push_back(index);
  }

  void TrackGround(uint32_t index) {
    std::erase(grounds, index);
    if (bodies[index].desc.type == ShapeType::Heightfield) grounds.push_back(index);
  }

  // Pairs of a body that leaves are forgotten without an exit event.
  void DropPairs(uint32_t index) {
    std::erase_if(pairs, [index](uint64_t key) {
      return static_cast<uint32_t>(key >> 32) == index || static_cast<uint32_t>(key) == index;
    });
  }
};

// shapes (PhysicsShapes.cpp)

// Bullet keeps a box's margin inside its extents; a thin box needs a thinner margin.
void FitMargin(btBoxShape& box, const glm::vec3& halfExtents);
// Returns false when the description cannot make a shape (missing or empty ground data).
bool BuildShape(Body& body);

// ground (PhysicsGround.cpp)

// Whether a convex body touches a heightfield.
bool GroundTouches(const Body& ground, const Body& body);

}  // namespace platform
