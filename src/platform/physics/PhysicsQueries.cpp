/*
 * Answers ray and box queries by handing Bullet a callback object and turning what it reports into
 * RayHit records or ColliderId lists. Bullet asks needsCollision about an object first, so layers
 * and triggers are settled before the shape test, then calls addSingleResult for what it finds.
 * Both ray callbacks share MakeHit and differ in the fraction they return: a shorter one cuts the
 * search, an unchanged one keeps the full ray. The list queries clear the caller's vector, let the
 * callback append to it through a reference, then sort it and drop repeats.
 */
#include "platform/physics/PhysicsWorldImpl.h"

// ray and box queries: all hits or the nearest, one-sided ground, the box overlap

namespace platform {

namespace {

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
    // Back faces of mesh triangles are dropped by winding inside Bullet, so MakeHit has to judge
    // only heightfields itself.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return impl.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                        ignoreTriggers);
  }

  // Fills `hit` and returns false when the surface is seen from behind.
  bool MakeHit(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace, RayHit& hit) const {
    const btCollisionObject* object = r.m_collisionObject;
    // The flag tells the normal's frame: a local one is turned by the object's rotation, so that
    // FromBehind and the caller both get world space.
    btVector3 normal = normalInWorldSpace
                           ? r.m_hitNormalLocal
                           : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (FromBehind(object, normal)) return false;
    const Body& body = impl.Of(object);
    uint32_t index = static_cast<uint32_t>(object->getUserIndex());
    hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
    hit.normal = ToGlm(normal.normalized());
    // length is the ray's full length, so a fraction of 0.25 on a ray of 20 gives 5.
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
    // A rejected back face leaves the fraction alone, so surfaces beyond it are still found.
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
    // Bullet does not report in order of distance, so a hit counts only if it is nearer than the
    // best so far.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    RayHit hit;
    if (!MakeHit(r, normalInWorldSpace, hit)) return m_closestHitFraction;
    best = hit;
    // hasHit() looks at m_collisionObject, so Raycast would report a miss without this.
    m_collisionObject = r.m_collisionObject;
    // Shortened only after MakeHit accepts the hit; doing it earlier would let ground seen from
    // below hide what lies behind it.
    m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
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
    // Bullet can report points while the shapes are still apart. A positive distance is the gap
    // between them, and one over the tolerance is no touch.
    if (cp.getDistance() > kTouchTolerance) return 0;
    // The probe may come as either of the two objects, so the other one is picked by comparison.
    const btCollisionObject* other =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    found.push_back(impl.IdOf(static_cast<uint32_t>(other->getUserIndex())));
    return 0;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RayHit& hit, uint32_t layerMask, QueryTriggers triggers) const {
  float len = glm::length(direction);
  // A zero direction cannot be normalized. The negated test also turns away a NaN distance. On a
  // false return hit stays as the caller left it.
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
  // Cleared before the early return, so a refused ray leaves no hits from an earlier call.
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
    // Distance comes first because the pass below relies on rising distances; the index gives
    // exact ties a repeatable order.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider.index < b.collider.index;
  });
  auto same = [](const RayHit& a, const RayHit& b) {
    return a.collider == b.collider && b.distance - a.distance < kSameHitDistance;
  };
  // The list is compacted in place: kept never passes i, so no hit is overwritten before it is
  // read.
  size_t kept = 0;
  for (size_t i = 0; i < hits.size(); ++i) {
    bool repeat = false;
    // Looks past the last kept hit because bodies can interleave: with A, B, A all closer together
    // than the limit, the second A meets B first and is dropped on reaching the first A. Rising
    // distances let the walk stop at the first kept hit that is too far back.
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
  // A flat box still gets some thickness: (1, 0, 1) becomes (1, 0.0001, 1).
  glm::vec3 half = glm::max(halfExtents, glm::vec3(1e-4f));
  btBoxShape box(ToBt(half));
  FitMargin(box, half);
  // The probe is never added to the world; it and the box live only for this call.
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
  OverlapCallback cb(*impl_, &probe, layerMask, triggers == QueryTriggers::Ignore, found);
  impl_->world.contactTest(&probe, cb);
  std::sort(found.begin(), found.end(),
            [](ColliderId a, ColliderId b) { return a.index < b.index; });
  // A body touching at several points was appended once for each. The sort put equal ids side by
  // side, as std::unique needs.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found.size();
}

}  // namespace platform
