/*
 * Moves a body's convex shape along a straight line to find the first surface that blocks it, and
 * works out the push that frees a shape from what it overlaps. SweepBody runs Bullet's world sweep
 * first and then its own cast over the grounds. Both feed one SweepCallback, whose closest
 * fraction shrinks with each accepted hit and so limits the work that follows. Penetration places
 * a temporary probe and lets PushOutCallback gather the contact depths. Neither moves the body
 * itself.
 */
#include "platform/physics/PhysicsWorldImpl.h"

// the character controller's queries: a shape swept through the world and the ground, and the
// push out of what it stands in

namespace platform {

namespace {

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld::Impl& impl;
  const btCollisionObject* self;
  uint32_t mask;
  // Unit vector of the motion in world space; the sign of its dot product with a normal tells
  // approach from retreat.
  btVector3 direction;
  SweepHit best;

  SweepCallback(const PhysicsWorld::Impl& i, const btCollisionObject* s, uint32_t m,
                const btVector3& dir)
      : impl(i), self(s), mask(m), direction(dir) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Heightfields are swept by SweepGround.
    if (object->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) return false;
    // self is the swept body, which would otherwise get in its own way; true leaves triggers out.
    return object != self && impl.Accepts(object, mask, true);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
    // A surface we are leaving or sliding along does not stop the motion.
    if (normal.dot(direction) > -1e-4f) return m_closestHitFraction;
    // Reports do not come in order of distance, and the same callback goes on to the ground, so
    // only a nearer hit replaces the best.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    // hasHit() compares this with 1, so writing it is also what marks the sweep as a hit.
    m_closestHitFraction = r.m_hitFraction;
    const Body& body = impl.Of(r.m_hitCollisionObject);
    // Bullet gives this point in world space in spite of its name, so it is taken as it is.
    best.point = ToGlm(r.m_hitPointLocal);
    best.normal = ToGlm(normal.normalized());
    best.collider = impl.IdOf(static_cast<uint32_t>(r.m_hitCollisionObject->getUserIndex()));
    best.layer = body.layer;
    return m_closestHitFraction;
  }
};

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
    // Starting from what the world sweep found lets ground beyond that hit be dropped.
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
    // Triangle and bounds are both in the ground's frame here; the cast below takes the triangle
    // to world space through m_triangleToWorld.
    if (!TestAabbAgainstAabb2(lo, hi, boundsMin, boundsMax)) return;
    btTriangleShape face(triangle[0], triangle[1], triangle[2]);
    face.setMargin(m_triangleCollisionMargin);
    btVoronoiSimplexSolver simplex;
    btSubsimplexConvexCast caster(m_convexShape, &face, &simplex);
    btConvexCast::CastResult result;
    result.m_fraction = m_hitFraction;
    result.m_allowedPenetration = m_allowedPenetration;
    // The triangle stands still, so its start and end transforms are the same.
    if (!caster.calcTimeOfImpact(m_convexShapeFrom, m_convexShapeTo, m_triangleToWorld,
                                 m_triangleToWorld, result))
      return;
    // A near-zero normal has no direction to normalize or to compare with the motion, so that
    // triangle is passed over, as is one no nearer than the best.
    if (result.m_normal.length2() <= btScalar(1e-4) || result.m_fraction >= m_hitFraction) return;
    result.m_normal.normalize();
    reportHit(result.m_normal, result.m_hitPoint, result.m_fraction, partId, triangleIndex);
  }

  btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int,
                     int) override {
    btCollisionWorld::LocalConvexResult r(ground, nullptr, normal, point, fraction);
    // The cast ran in world space, so true keeps its normal from being turned again.
    sweep.addSingleResult(r, true);
    // Read back from the sweep and not set to fraction: the sweep refuses surfaces it is leaving,
    // and those must not shorten the search.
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
  // SweepBody keeps one rotation for both ends, so the union of the end bounds covers the whole
  // path: x from -0.5 to 0.5 moved by 2 gives -0.5 to 2.5.
  btVector3 minA, maxA, minB, maxB;
  shape->getAabb(localFrom, minA, maxA);
  shape->getAabb(localTo, minB, maxB);
  minA.setMin(minB);
  maxA.setMax(maxB);
  auto* ground = static_cast<const btHeightfieldTerrainShape*>(body.shape.get());
  // The cast takes the world transforms; the local ones serve only for the bounds.
  GroundTriangleCast cast(shape, from, to, groundToWorld, ground->getMargin(), cb, object);
  btVector3 margin(ground->getMargin(), ground->getMargin(), ground->getMargin());
  // Has to be set before processAllTriangles, since processTriangle reads it. The margin is added
  // because the triangles are that thick.
  cast.boundsMin = minA - margin;
  cast.boundsMax = maxA + margin;
  ground->processAllTriangles(&cast, minA, maxA);
}

struct PushOutCallback : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& impl;
  const btCollisionObject* probe;
  const btCollisionObject* self;
  uint32_t mask;
  // The move gathered so far, in world space; it stays zero if nothing overlaps.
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
    // Bullet's distance is negative in overlap, so depth is positive there; shapes that just touch
    // or stand apart need no push.
    float depth = -cp.getDistance();
    if (depth <= 0) return 0;
    // The normal on B points from B toward A: out of the other body when we are A.
    btVector3 n = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    // Adds only what the push still lacks along this normal. Two floor contacts 0.1 and 0.15 deep
    // give 0.1 and then 0.05 more, so 0.15 and not 0.25, while a wall at right angles adds its
    // full depth.
    float along = push.dot(n);
    if (along < depth) push += n * (depth - along);
    return 0;
  }
};

}  // namespace

bool PhysicsWorld::SweepBody(ColliderId self, const glm::vec3& shapeCenter,
                             const glm::quat& rotation, const glm::vec3& direction, float distance,
                             uint32_t layerMask, SweepHit& hit) const {
  const Body* body = impl_->Find(self);
  // The cast to btConvexShape below relies on this check.
  if (!body || !body->shape->isConvex()) return false;
  float len = glm::length(direction);
  if (len <= 0.0f || !(distance > 0.0f)) return false;
  glm::vec3 dir = direction / len;
  btQuaternion rot = ToBt(rotation);
  btTransform from(rot, ToBt(shapeCenter));
  // The shape is placed right at shapeCenter; the body's shapeOffset is not added here.
  btTransform to(rot, ToBt(shapeCenter + dir * distance));
  SweepCallback cb(*impl_, body->object.get(), layerMask, ToBt(dir));
  auto* shape = static_cast<const btConvexShape*>(body->shape.get());
  impl_->world.convexSweepTest(shape, from, to, cb);
  // Covers the heightfields that needsCollision kept out of the world sweep. Running second, it
  // has to look only as far as the nearest hit so far.
  for (uint32_t index : impl_->grounds)
    SweepGround(*impl_, impl_->bodies[index], shape, from, to, cb);
  if (!cb.hasHit()) return false;
  hit = cb.best;
  // A fraction of 0.25 over a distance of 2 gives 0.5.
  hit.distance = cb.m_closestHitFraction * distance;
  return true;
}

glm::vec3 PhysicsWorld::Penetration(ColliderId self, const glm::vec3& shapeCenter,
                                    const glm::quat& rotation, uint32_t layerMask) const {
  const Body* body = impl_->Find(self);
  if (!body) return glm::vec3(0.0f);
  // The probe borrows the body's shape at the asked pose. PushOutCallback does not turn
  // heightfields away as the sweep does, so this one contact test covers the ground too.
  btCollisionObject probe;
  probe.setCollisionShape(body->shape.get());
  probe.setWorldTransform(btTransform(ToBt(rotation), ToBt(shapeCenter)));
  PushOutCallback cb(*impl_, &probe, body->object.get(), layerMask);
  impl_->world.contactTest(&probe, cb);
  return ToGlm(cb.push);
}

}  // namespace platform
