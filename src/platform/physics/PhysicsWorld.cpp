#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btSubSimplexConvexCast.h>
#include <btBulletCollisionCommon.h>

#include "platform/render/MeshData.h"

// Index:
//   conversions        glm <-> Bullet
//   Body, Impl         the slots and the Bullet objects they own
//   pair filter        which broadphase pairs reach the narrow phase
//   shapes             building Bullet shapes from a ShapeDesc
//   ray callbacks      all hits / nearest hit, one-sided ground
//   sweep, contacts    the character controller's queries and the box overlap
//   ground             hand-made sweeps and touch tests against heightfields
//   PhysicsWorld       the public functions

namespace platform {

namespace {

// conversions

btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
glm::vec3 ToGlm(const btVector3& v) {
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

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

}  // namespace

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

void TestMovedPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                    const btDispatcherInfo& info) {
  PhysicsWorld::Impl& w = *static_cast<PairDispatcher&>(dispatcher).impl;
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const PhysicsWorld::Impl::Tested now{
      PairKey(static_cast<uint32_t>(a->getUserIndex()), static_cast<uint32_t>(b->getUserIndex())),
      w.Of(a).poseStamp, w.Of(b).poseStamp};
  w.nowTested.push_back(now);
  // A pair without an algorithm is new to the broadphase: it has never been tested.
  if (pair.m_algorithm) {
    auto last = std::lower_bound(w.tested.begin(), w.tested.end(), now.key,
                                 [](const auto& t, uint64_t key) { return t.key < key; });
    if (last != w.tested.end() && last->key == now.key && last->stamp0 == now.stamp0 &&
        last->stamp1 == now.stamp1)
      return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// pair filter: only pairs with a trigger and a moving body are tested, and only on layers that
// collide. Solid against solid needs no narrow phase here (characters sweep), and moving
// bodies never touch the terrain's triangles unless a trigger asks for it.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const Body& a = impl->Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const Body& b = impl->Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (!a.trigger && !b.trigger) return false;
  if (a.isStatic && b.isStatic) return false;
  // Ground pairs are tested by GroundTouches, which stops at the first touching triangle.
  if (a.desc.type == ShapeType::Heightfield || b.desc.type == ShapeType::Heightfield) return false;
  return impl->LayersCollide(a.layer, b.layer);
}

// shapes

namespace {

std::unique_ptr<btCollisionShape> MakeCapsule(const ShapeDesc& d) {
  float cylinder = std::max(d.height - 2.0f * d.radius, 0.0f);
  if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
  if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
  return std::make_unique<btCapsuleShape>(d.radius, cylinder);
}

std::unique_ptr<btCollisionShape> MakeCylinder(const ShapeDesc& d) {
  float half = d.height * 0.5f;
  if (d.axis == 0) return std::make_unique<btCylinderShapeX>(btVector3(half, d.radius, d.radius));
  if (d.axis == 2) return std::make_unique<btCylinderShapeZ>(btVector3(d.radius, d.radius, half));
  return std::make_unique<btCylinderShape>(btVector3(d.radius, half, d.radius));
}

// Bullet keeps a box's margin inside its extents; a thin box needs a thinner margin.
void FitMargin(btBoxShape& box, const glm::vec3& halfExtents) {
  float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  if (smallest < 2.0f * box.getMargin()) box.setMargin(std::max(smallest * 0.5f, 0.0f));
}

std::unique_ptr<btCollisionShape> MakeBox(const ShapeDesc& d) {
  auto box = std::make_unique<btBoxShape>(ToBt(d.halfExtents));
  FitMargin(*box, d.halfExtents);
  return box;
}

// A heightfield shape is centred on the middle of its extent and height range; the body's
// origin is the grid corner, so the shape sits half the grid away.
void MakeHeightfield(Body& body) {
  const HeightfieldData& hf = *body.heightfield;
  auto [lo, hi] = std::minmax_element(hf.heights.begin(), hf.heights.end());
  float minH = *lo;
  float maxH = std::max(*hi, minH + 1e-3f);
  auto shape = std::make_unique<btHeightfieldTerrainShape>(hf.columns, hf.rows, hf.heights.data(),
                                                           minH, maxH, 1, false);
  glm::vec3 scale = body.desc.meshScale;
  shape->setLocalScaling(btVector3(hf.cellSize * scale.x, scale.y, hf.cellSize * scale.z));
  shape->buildAccelerator();
  body.shapeOffset = glm::vec3(hf.Width() * 0.5f * scale.x, (minH + maxH) * 0.5f * scale.y,
                               hf.Depth() * 0.5f * scale.z);
  body.shape = std::move(shape);
}

void MakeMesh(Body& body) {
  const MeshData& mesh = *body.mesh;
  // Bullet reads the caller's arrays in place; the shared mesh outlives the shape.
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh.TriangleCount());
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(mesh.positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.positions.data());
  part.m_vertexStride = sizeof(glm::vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  body.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
  body.meshInterface->addIndexedMesh(part, PHY_INTEGER);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(body.meshInterface.get(), true);
  shape->setLocalScaling(ToBt(body.desc.meshScale));
  body.shape = std::move(shape);
}

// Returns false when the description cannot make a shape (missing or empty ground data).
bool BuildShape(Body& body) {
  const ShapeDesc& d = body.desc;
  body.shapeOffset = d.center;
  body.meshInterface.reset();
  switch (d.type) {
    case ShapeType::Box:
      body.shape = MakeBox(d);
      return true;
    case ShapeType::Sphere:
      body.shape = std::make_unique<btSphereShape>(d.radius);
      return true;
    case ShapeType::Capsule:
      body.shape = MakeCapsule(d);
      return true;
    case ShapeType::Cylinder:
      body.shape = MakeCylinder(d);
      return true;
    case ShapeType::Heightfield: {
      body.heightfield = d.heightfield;
      const HeightfieldData* hf = body.heightfield.get();
      if (!hf || hf->columns < 2 || hf->rows < 2 ||
          hf->heights.size() != static_cast<size_t>(hf->columns) * hf->rows)
        return false;
      MakeHeightfield(body);
      return true;
    }
    case ShapeType::Mesh:
      body.mesh = d.mesh;
      if (!body.mesh || body.mesh->Empty()) return false;
      MakeMesh(body);
      return true;
  }
  return false;
}

// ray callbacks

// Ground is one-sided, as the game expects of terrain and tree meshes: a ray from below or
// from inside a mesh crown does not see the surface's back. Bullet's heightfield triangles do
// not keep a winding we can rely on, so its back is told by the normal against its up axis.
bool FromBehind(const btCollisionObject* object, const btVector3& normal) {
  if (object->getCollisionShape()->getShapeType() != TERRAIN_SHAPE_PROXYTYPE) return false;
  btVector3 up = object->getWorldTransform().getBasis().getColumn(1);
  return normal.dot(up) < 0;
}

struct RayBase : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl& impl;
  uint32_t mask;
  bool ignoreTriggers;
  btVector3 from, to;
  float length;

  RayBase(const PhysicsWorld::Impl& i, uint32_t m, bool ignore, const btVector3& f,
          const btVector3& t, float len)
      : impl(i), mask(m), ignoreTriggers(ignore), from(f), to(t), length(len) {
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return impl.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                        ignoreTriggers);
  }

  // Fills `hit` and returns false when the surface is seen from behind.
  bool MakeHit(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace, RayHit& hit) const {
    const btCollisionObject* object = r.m_collisionObject;
    btVector3 normal = normalInWorldSpace
                           ? r.m_hitNormalLocal
                           : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (FromBehind(object, normal)) return false;
    const Body& body = impl.Of(object);
    uint32_t index = static_cast<uint32_t>(object->getUserIndex());
    hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
    hit.normal = ToGlm(normal.normalized());
    hit.distance = r.m_hitFraction * length;
    hit.collider = impl.IdOf(index);
    hit.layer = body.layer;
    hit.user = body.user;
    return true;
  }
};

struct AllHitsCallback : RayBase {
  std::vector<RayHit>& hits;
  AllHitsCallback(const PhysicsWorld::Impl& i, uint32_t m, bool ignore, const btVector3& f,
                  const btVector3& t, float len, std::vector<RayHit>& out)
      : RayBase(i, m, ignore, f, t, len), hits(out) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    RayHit hit;
    if (!MakeHit(r, normalInWorldSpace, hit)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    hits.push_back(hit);
    return m_closestHitFraction;  // stays 1: keep looking along the whole ray
  }
};

struct NearestHitCallback : RayBase {
  RayHit best;
  NearestHitCallback(const PhysicsWorld::Impl& i, uint32_t m, bool ignore, const btVector3& f,
                     const btVector3& t, float len)
      : RayBase(i, m, ignore, f, t, len) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    RayHit hit;
    if (!MakeHit(r, normalInWorldSpace, hit)) return m_closestHitFraction;
    best = hit;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

// sweep, contacts

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld::Impl& impl;
  const btCollisionObject* self;
  uint32_t mask;
  btVector3 direction;
  SweepHit best;

  SweepCallback(const PhysicsWorld::Impl& i, const btCollisionObject* s, uint32_t m,
                const btVector3& dir)
      : impl(i), self(s), mask(m), direction(dir) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Heightfields are swept by SweepGround.
    if (object->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) return false;
    return object != self && impl.Accepts(object, mask, true);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
    // A surface we are leaving or sliding along does not stop the motion.
    if (normal.dot(direction) > -1e-4f) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    const Body& body = impl.Of(r.m_hitCollisionObject);
    best.point = ToGlm(r.m_hitPointLocal);
    best.normal = ToGlm(normal.normalized());
    best.collider = impl.IdOf(static_cast<uint32_t>(r.m_hitCollisionObject->getUserIndex()));
    best.layer = body.layer;
    return m_closestHitFraction;
  }
};

// ground

// Bullet sweeps a shape against each ground triangle with conservative advancement, which
// took ~30 us per step for a capsule resting on a heightfield. The sub-simplex cast gives the
// same first contact for a convex shape against a triangle at a fraction of the cost.
struct GroundTriangleCast : btTriangleConvexcastCallback {
  SweepCallback& sweep;
  const btCollisionObject* ground;

  GroundTriangleCast(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                     const btTransform& groundToWorld, float margin, SweepCallback& cb,
                     const btCollisionObject* object)
      : btTriangleConvexcastCallback(shape, from, to, groundToWorld, margin),
        sweep(cb),
        ground(object) {
    m_hitFraction = cb.m_closestHitFraction;
  }

  btVector3 boundsMin, boundsMax;  // the sweep's bounds in the ground's frame

  void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
    // The heightfield hands over whole cells around the bounds; most miss them.
    btVector3 lo = triangle[0], hi = triangle[0];
    lo.setMin(triangle[1]);
    lo.setMin(triangle[2]);
    hi.setMax(triangle[1]);
    hi.setMax(triangle[2]);
    if (!TestAabbAgainstAabb2(lo, hi, boundsMin, boundsMax)) return;
    btTriangleShape face(triangle[0], triangle[1], triangle[2]);
    face.setMargin(m_triangleCollisionMargin);
    btVoronoiSimplexSolver simplex;
    btSubsimplexConvexCast caster(m_convexShape, &face, &simplex);
    btConvexCast::CastResult result;
    result.m_fraction = m_hitFraction;
    result.m_allowedPenetration = m_allowedPenetration;
    if (!caster.calcTimeOfImpact(m_convexShapeFrom, m_convexShapeTo, m_triangleToWorld,
                                 m_triangleToWorld, result))
      return;
    if (result.m_normal.length2() <= btScalar(1e-4) || result.m_fraction >= m_hitFraction) return;
    result.m_normal.normalize();
    reportHit(result.m_normal, result.m_hitPoint, result.m_fraction, partId, triangleIndex);
  }

  btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int,
                     int) override {
    btCollisionWorld::LocalConvexResult r(ground, nullptr, normal, point, fraction);
    sweep.addSingleResult(r, true);
    m_hitFraction = sweep.m_closestHitFraction;
    return m_hitFraction;
  }
};

void SweepGround(const PhysicsWorld::Impl& impl, const Body& body, const btConvexShape* shape,
                 const btTransform& from, const btTransform& to, SweepCallback& cb) {
  const btCollisionObject* object = body.object.get();
  if (!body.inWorld || !impl.Accepts(object, cb.mask, true)) return;
  const btTransform& groundToWorld = object->getWorldTransform();
  btTransform inverse = groundToWorld.inverse();
  btTransform localFrom = inverse * from;
  btTransform localTo = inverse * to;
  btVector3 minA, maxA, minB, maxB;
  shape->getAabb(localFrom, minA, maxA);
  shape->getAabb(localTo, minB, maxB);
  minA.setMin(minB);
  maxA.setMax(maxB);
  auto* ground = static_cast<const btHeightfieldTerrainShape*>(body.shape.get());
  GroundTriangleCast cast(shape, from, to, groundToWorld, ground->getMargin(), cb, object);
  btVector3 margin(ground->getMargin(), ground->getMargin(), ground->getMargin());
  cast.boundsMin = minA - margin;
  cast.boundsMax = maxA + margin;
  ground->processAllTriangles(&cast, minA, maxA);
}

// The exact test against one ground triangle, for the rare body whose deepest point toward the
// triangle's plane lies outside it.
bool TriangleTouches(const btConvexShape* shape, const btTransform& shapeToGround,
                     const btVector3* triangle, float margin) {
  btTriangleShape face(triangle[0], triangle[1], triangle[2]);
  face.setMargin(margin);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(shape, &face, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = shapeToGround;
  input.m_transformB.setIdentity();
  btPointCollector result;
  gjk.getClosestPoints(input, result, nullptr);
  return result.m_hasResult && result.m_distance <= kTouchTolerance;
}

// Whether a convex body touches a heightfield, read from the grid's heights instead of a
// triangle query: the heights under the body's bounds settle most bodies (clear above, buried
// below, or crossing the surface under its deepest point); for the rest each triangle of the
// footprint is tested against the body's deepest point toward its plane, and only a triangle
// whose contact would lie outside it falls back to the exact test. The triangles are the ones
// Bullet's heightfield makes: each cell split along the diagonal from (x + 1, z) to (x, z + 1).
bool GroundTouches(const Body& ground, const Body& body) {
  if (!body.shape->isConvex()) return false;
  const HeightfieldData& hf = *ground.heightfield;
  auto* shape = static_cast<const btConvexShape*>(body.shape.get());
  const btTransform& groundToWorld = ground.object->getWorldTransform();
  btTransform shapeToGround = groundToWorld.inverse() * body.object->getWorldTransform();
  float margin = ground.shape->getMargin();
  float reach = margin + kTouchTolerance;
  btVector3 lo, hi;
  shape->getAabb(shapeToGround, lo, hi);

  // The shape's local frame has its origin in the middle of the grid and of the height range.
  const glm::vec3 s = ground.desc.meshScale;
  float cx = hf.cellSize * s.x, cz = hf.cellSize * s.z;
  float originX = -0.5f * (hf.columns - 1) * cx, originZ = -0.5f * (hf.rows - 1) * cz;
  float originY = ground.shapeOffset.y;  // the middle of the height range, scaled
  auto vertex = [&](int x, int z) {
    return btVector3(originX + x * cx, hf.Height(x, z) * s.y - originY, originZ + z * cz);
  };
  int x0 = std::max(0, static_cast<int>(std::floor((lo.x() - reach - originX) / cx)));
  int z0 = std::max(0, static_cast<int>(std::floor((lo.z() - reach - originZ) / cz)));
  int x1 = std::min(hf.columns - 1, static_cast<int>(std::ceil((hi.x() + reach - originX) / cx)));
  int z1 = std::min(hf.rows - 1, static_cast<int>(std::ceil((hi.z() + reach - originZ) / cz)));
  if (x0 >= x1 || z0 >= z1) return false;  // beside the grid

  float minH = vertex(x0, z0).y(), maxH = minH;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      float h = vertex(x, z).y();
      minH = std::min(minH, h);
      maxH = std::max(maxH, h);
    }
  if (lo.y() > maxH + reach || hi.y() < minH - reach) return false;

  // The surface height under a point of the grid's frame, on Bullet's triangles.
  auto surface = [&](float px, float pz, float& h) {
    float fx = (px - originX) / cx, fz = (pz - originZ) / cz;
    int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
    if (ix < 0 || iz < 0 || ix >= hf.columns - 1 || iz >= hf.rows - 1) return false;
    fx -= ix;
    fz -= iz;
    float h00 = vertex(ix, iz).y(), h10 = vertex(ix + 1, iz).y();
    float h01 = vertex(ix, iz + 1).y(), h11 = vertex(ix + 1, iz + 1).y();
    h = fx + fz <= 1.0f ? h00 + fx * (h10 - h00) + fz * (h01 - h00)
                        : h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
    return true;
  };
  const btMatrix3x3& basis = shapeToGround.getBasis();
  auto deepest = [&](const btVector3& towards) {
    return shapeToGround * shape->localGetSupportingVertex(basis.transpose() * towards);
  };
  btVector3 bottom = deepest(btVector3(0, -1, 0));
  btVector3 top = deepest(btVector3(0, 1, 0));
  float under = 0.0f, over = 0.0f;
  if (surface(bottom.x(), bottom.z(), under) && surface(top.x(), top.z(), over) &&
      bottom.y() <= under + reach && top.y() >= over - reach)
    return true;  // the body reaches from the surface or below it to above it

  // Two passes: the cheap reach test over every triangle of the footprint first, the exact
  // test only when none settled it.
  btVector3 triangle[3];
  auto load = [&](int x, int z, int half) {
    if (half == 0) {
      triangle[0] = vertex(x, z);
      triangle[1] = vertex(x, z + 1);
      triangle[2] = vertex(x + 1, z);
    } else {
      triangle[0] = vertex(x + 1, z);
      triangle[1] = vertex(x, z + 1);
      triangle[2] = vertex(x + 1, z + 1);
    }
    btVector3 n = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    if (n.y() < 0) n = -n;
    return n;
  };
  bool anyNear = false;
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x)
      for (int half = 0; half < 2; ++half) {
        btVector3 n = load(x, z, half);
        if (n.length2() <= btScalar(1e-12)) continue;
        n.normalize();
        btVector3 p = deepest(-n);
        if ((p - triangle[0]).dot(n) > reach) continue;
        anyNear = true;
        // Standing over the triangle, the deepest point is no farther from it than from the
        // point straight below or above it.
        float fx = (p.x() - originX) / cx - x, fz = (p.z() - originZ) / cz - z;
        bool inCell = fx >= 0 && fx <= 1 && fz >= 0 && fz <= 1;
        bool inHalf = half == 0 ? fx + fz <= 1.0f : fx + fz >= 1.0f;
        float h = 0.0f;
        if (inCell && inHalf && surface(p.x(), p.z(), h) && p.y() - h <= reach) return true;
      }
  if (!anyNear) return false;
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x)
      for (int half = 0; half < 2; ++half) {
        btVector3 n = load(x, z, half);
        if (n.length2() <= btScalar(1e-12)) continue;
        btVector3 tlo = triangle[0], thi = triangle[0];
        tlo.setMin(triangle[1]);
        tlo.setMin(triangle[2]);
        thi.setMax(triangle[1]);
        thi.setMax(triangle[2]);
        btVector3 slack(reach, reach, reach);
        if (!TestAabbAgainstAabb2(tlo, thi, lo - slack, hi + slack)) continue;
        n.normalize();
        if ((deepest(-n) - triangle[0]).dot(n) > reach) continue;
        if (TriangleTouches(shape, shapeToGround, triangle, margin)) return true;
      }
  return false;
}

struct PushOutCallback : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& impl;
  const btCollisionObject* probe;
  const btCollisionObject* self;
  uint32_t mask;
  btVector3 push{0, 0, 0};

  PushOutCallback(const PhysicsWorld::Impl& i, const btCollisionObject* p,
                  const btCollisionObject* s, uint32_t m)
      : impl(i), probe(p), self(s), mask(m) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && object != probe && impl.Accepts(object, mask, true);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float depth = -cp.getDistance();
    if (depth <= 0) return 0;
    // The normal on B points from B toward A: out of the other body when we are A.
    btVector3 n = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    float along = push.dot(n);
    if (along < depth) push += n * (depth - along);
    return 0;
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& impl;
  const btCollisionObject* probe;
  uint32_t mask;
  bool ignoreTriggers;
  std::vector<ColliderId>& found;

  OverlapCallback(const PhysicsWorld::Impl& i, const btCollisionObject* p, uint32_t m, bool ignore,
                  std::vector<ColliderId>& out)
      : impl(i), probe(p), mask(m), ignoreTriggers(ignore), found(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != probe && impl.Accepts(object, mask, ignoreTriggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > kTouchTolerance) return 0;
    const btCollisionObject* other =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    found.push_back(impl.IdOf(static_cast<uint32_t>(other->getUserIndex())));
    return 0;
  }
};

}  // namespace

// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  if (impl_->LayersCollide(a, b) == collide) return;
  if (collide) {
    impl_->layerMasks[a] |= LayerBit(b);
    impl_->layerMasks[b] |= LayerBit(a);
  } else {
    impl_->layerMasks[a] &= ~LayerBit(b);
    impl_->layerMasks[b] &= ~LayerBit(a);
  }
  // Only pairs touching the two layers change; their bodies meet the pair filter again.
  for (Body& body : impl_->bodies)
    if (body.alive && (body.layer == a || body.layer == b)) impl_->Refilter(body);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return impl_->LayersCollide(a, b);
}

uint32_t PhysicsWorld::LayerMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? impl_->layerMasks[layer] : 0u;
}

ColliderId PhysicsWorld::Create(const BodyDesc& desc) {
  if (desc.layer < 0 || desc.layer >= kLayerCount) return {};
  Body probe;
  probe.desc = desc.shape;
  if (!BuildShape(probe)) return {};

  uint32_t index;
  if (!impl_->freeSlots.empty()) {
    index = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(impl_->bodies.size());
    impl_->bodies.emplace_back();
  }
  Body& body = impl_->bodies[index];
  uint32_t generation = body.generation + 1 == 0 ? 1 : body.generation + 1;
  body = std::move(probe);
  body.generation = generation;
  body.alive = true;
  body.position = desc.position;
  body.rotation = desc.rotation;
  body.layer = desc.layer;
  body.trigger = desc.isTrigger;
  body.isStatic = desc.isStatic;
  body.enabled = desc.enabled;
  body.user = desc.user;
  body.object = std::make_unique<btCollisionObject>();
  body.object->setCollisionShape(body.shape.get());
  body.object->setUserIndex(static_cast<int>(index));
  body.object->setActivationState(DISABLE_DEACTIVATION);
  body.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  impl_->AddToWorld(body);
  impl_->TrackGround(index);
  impl_->TrackMover(index);
  ++impl_->liveCount;
  return ColliderId{index, generation};
}

void PhysicsWorld::Destroy(ColliderId id) {
  Body* body = impl_->Find(id);
  if (!body) return;
  impl_->RemoveFromWorld(*body);
  impl_->DropPairs(id.index);
  std::erase(impl_->grounds, id.index);
  std::erase(impl_->movers, id.index);
  body->alive = false;
  body->object.reset();
  body->shape.reset();
  body->meshInterface.reset();
  body->heightfield.reset();
  body->mesh.reset();
  impl_->freeSlots.push_back(id.index);
  --impl_->liveCount;
}

bool PhysicsWorld::Exists(ColliderId id) const {
  return impl_->Find(id) != nullptr;
}

void PhysicsWorld::SetPose(ColliderId id, const glm::vec3& position, const glm::quat& rotation) {
  Body* body = impl_->Find(id);
  if (!body) return;
  if (body->position == position && body->rotation == rotation) return;
  body->position = position;
  body->rotation = rotation;
  if (body->isStatic) {
    // A body that moves is a moving body from now on; its pairs with static bodies count.
    body->isStatic = false;
    impl_->TrackMover(id.index);
    impl_->Refilter(*body);
    return;
  }
  if (!body->inWorld) return;
  body->object->setWorldTransform(impl_->ShapeTransform(*body));
  body->poseStamp = ++impl_->stamps;
  impl_->MoveBounds(*body);
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  Body* body = impl_->Find(id);
  if (!body || body->enabled == enabled) return;
  body->enabled = enabled;
  if (enabled) {
    impl_->AddToWorld(*body);
    return;
  }
  impl_->RemoveFromWorld(*body);
  impl_->DropPairs(id.index);
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
  Body* body = impl_->Find(id);
  if (!body || layer < 0 || layer >= kLayerCount || body->layer == layer) return;
  body->layer = layer;
  if (!body->inWorld) return;
  impl_->RemoveFromWorld(*body);
  impl_->AddToWorld(*body);  // the broadphase filter group follows the layer
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
  Body* body = impl_->Find(id);
  if (!body || body->trigger == isTrigger) return;
  body->trigger = isTrigger;
  impl_->Refilter(*body);
}

void PhysicsWorld::SetShape(ColliderId id, const ShapeDesc& shape) {
  Body* body = impl_->Find(id);
  if (!body) return;
  Body fresh;
  fresh.desc = shape;
  if (!BuildShape(fresh)) return;
  bool wasIn = body->inWorld;
  impl_->RemoveFromWorld(*body);
  body->desc = shape;
  body->shape = std::move(fresh.shape);
  body->meshInterface = std::move(fresh.meshInterface);
  body->heightfield = std::move(fresh.heightfield);
  body->mesh = std::move(fresh.mesh);
  body->shapeOffset = fresh.shapeOffset;
  body->object->setCollisionShape(body->shape.get());
  impl_->TrackGround(id.index);
  if (wasIn) impl_->AddToWorld(*body);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
  const Body* body = impl_->Find(id);
  return body && body->enabled;
}
bool PhysicsWorld::IsTrigger(ColliderId id) const {
  const Body* body = impl_->Find(id);
  return body && body->trigger;
}
int PhysicsWorld::Layer(ColliderId id) const {
  const Body* body = impl_->Find(id);
  return body ? body->layer : -1;
}
uintptr_t PhysicsWorld::User(ColliderId id) const {
  const Body* body = impl_->Find(id);
  return body ? body->user : 0;
}
glm::vec3 PhysicsWorld::Position(ColliderId id) const {
  const Body* body = impl_->Find(id);
  return body ? body->position : glm::vec3(0.0f);
}
glm::quat PhysicsWorld::Rotation(ColliderId id) const {
  const Body* body = impl_->Find(id);
  return body ? body->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}
size_t PhysicsWorld::BodyCount() const {
  return impl_->liveCount;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RayHit& hit, uint32_t layerMask, QueryTriggers triggers) const {
  float len = glm::length(direction);
  if (len <= 0.0f || !(maxDistance > 0.0f)) return false;
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction / len * maxDistance);
  NearestHitCallback cb(*impl_, layerMask, triggers == QueryTriggers::Ignore, from, to,
                        maxDistance);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit = cb.best;
  return true;
}

size_t PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, std::vector<RayHit>& hits, uint32_t layerMask,
                                QueryTriggers triggers) const {
  hits.clear();
  float len = glm::length(direction);
  if (len <= 0.0f || !(maxDistance > 0.0f)) return 0;
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction / len * maxDistance);
  AllHitsCallback cb(*impl_, layerMask, triggers == QueryTriggers::Ignore, from, to, maxDistance,
                     hits);
  impl_->world.rayTest(from, to, cb);
  // Bullet reports in broadphase order and repeats a mesh hit on every triangle sharing it.
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider.index < b.collider.index;
  });
  auto same = [](const RayHit& a, const RayHit& b) {
    return a.collider == b.collider && b.distance - a.distance < kSameHitDistance;
  };
  size_t kept = 0;
  for (size_t i = 0; i < hits.size(); ++i) {
    bool repeat = false;
    for (size_t k = kept; k-- > 0 && hits[i].distance - hits[k].distance < kSameHitDistance;)
      if (same(hits[k], hits[i])) repeat = true;
    if (!repeat) hits[kept++] = hits[i];
  }
  hits.resize(kept);
  return kept;
}

size_t PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                const glm::quat& rotation, std::vector<ColliderId>& found,
                                uint32_t layerMask, QueryTriggers triggers) const {
  found.clear();
  glm::vec3 half = glm::max(halfExtents, glm::vec3(1e-4f));
  btBoxShape box(ToBt(half));
  FitMargin(box, half);
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
  OverlapCallback cb(*impl_, &probe, layerMask, triggers == QueryTriggers::Ignore, found);
  impl_->world.contactTest(&probe, cb);
  std::sort(found.begin(), found.end(),
            [](ColliderId a, ColliderId b) { return a.index < b.index; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found.size();
}

bool PhysicsWorld::SweepBody(ColliderId self, const glm::vec3& shapeCenter,
                             const glm::quat& rotation, const glm::vec3& direction, float distance,
                             uint32_t layerMask, SweepHit& hit) const {
  const Body* body = impl_->Find(self);
  if (!body || !body->shape->isConvex()) return false;
  float len = glm::length(direction);
  if (len <= 0.0f || !(distance > 0.0f)) return false;
  glm::vec3 dir = direction / len;
  btQuaternion rot = ToBt(rotation);
  btTransform from(rot, ToBt(shapeCenter));
  btTransform to(rot, ToBt(shapeCenter + dir * distance));
  SweepCallback cb(*impl_, body->object.get(), layerMask, ToBt(dir));
  auto* shape = static_cast<const btConvexShape*>(body->shape.get());
  impl_->world.convexSweepTest(shape, from, to, cb);
  for (uint32_t index : impl_->grounds)
    SweepGround(*impl_, impl_->bodies[index], shape, from, to, cb);
  if (!cb.hasHit()) return false;
  hit = cb.best;
  hit.distance = cb.m_closestHitFraction * distance;
  return true;
}

glm::vec3 PhysicsWorld::Penetration(ColliderId self, const glm::vec3& shapeCenter,
                                    const glm::quat& rotation, uint32_t layerMask) const {
  const Body* body = impl_->Find(self);
  if (!body) return glm::vec3(0.0f);
  btCollisionObject probe;
  probe.setCollisionShape(body->shape.get());
  probe.setWorldTransform(btTransform(ToBt(rotation), ToBt(shapeCenter)));
  PushOutCallback cb(*impl_, &probe, body->object.get(), layerMask);
  impl_->world.contactTest(&probe, cb);
  return ToGlm(cb.push);
}

void PhysicsWorld::Step() {
  Impl& w = *impl_;
  w.world.computeOverlappingPairs();
  w.dispatcher.dispatchAllCollisionPairs(w.broadphase.getOverlappingPairCache(),
                                         w.world.getDispatchInfo(), &w.dispatcher);
  // Kept by key, so each pair of the next step finds its last test without a scan of them all.
  std::swap(w.tested, w.nowTested);
  std::sort(w.tested.begin(), w.tested.end(),
            [](const auto& x, const auto& y) { return x.key < y.key; });
  w.nowTested.clear();
  w.newPairs.clear();
  int manifolds = w.dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = w.dispatcher.getManifoldByIndexInternal(m);
    bool touching = false;
    for (int c = 0; c < manifold->getNumContacts() && !touching; ++c)
      touching = manifold->getContactPoint(c).getDistance() <= kTouchTolerance;
    if (!touching) continue;
    w.newPairs.push_back(PairKey(static_cast<uint32_t>(manifold->getBody0()->getUserIndex()),
                                 static_cast<uint32_t>(manifold->getBody1()->getUserIndex())));
  }
  for (uint32_t g : w.grounds) {
    const Body& ground = w.bodies[g];
    if (!ground.inWorld) continue;
    for (uint32_t m : w.movers) {
      const Body& body = w.bodies[m];
      if (!body.inWorld || (!body.trigger && !ground.trigger)) continue;
      if (!w.LayersCollide(body.layer, ground.layer)) continue;
      if (GroundTouches(ground, body)) w.newPairs.push_back(PairKey(g, m));
    }
  }
  std::sort(w.newPairs.begin(), w.newPairs.end());
  w.newPairs.erase(std::unique(w.newPairs.begin(), w.newPairs.end()), w.newPairs.end());

  w.events.clear();
  auto emit = [&w](TriggerPhase phase, uint64_t key) {
    uint32_t a = static_cast<uint32_t>(key >> 32);
    uint32_t b = static_cast<uint32_t>(key);
    w.events.push_back({phase, w.IdOf(a), w.IdOf(b), w.bodies[a].user, w.bodies[b].user});
  };
  size_t i = 0, j = 0;
  while (i < w.pairs.size() || j < w.newPairs.size()) {
    if (j == w.newPairs.size() || (i < w.pairs.size() && w.pairs[i] < w.newPairs[j])) {
      emit(TriggerPhase::Exit, w.pairs[i++]);
    } else if (i == w.pairs.size() || w.newPairs[j] < w.pairs[i]) {
      emit(TriggerPhase::Enter, w.newPairs[j++]);
    } else {
      emit(TriggerPhase::Stay, w.newPairs[j++]);
      ++i;
    }
  }
  std::swap(w.pairs, w.newPairs);
}

std::span<const TriggerEvent> PhysicsWorld::TriggerEvents() const {
  return impl_->events;
}

}  // namespace platform
