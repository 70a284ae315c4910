/*
 * Owns the bodies of the collision world in reusable slots and, once per step, turns the trigger
 * pairs that touch into enter, stay and exit events. Callers hold generation-checked ids; inside,
 * Bullet objects carry the slot index, and pair keys are built from two such indices. Changes to a
 * body go to its slot and then to Bullet, often by taking the object out and adding it again so
 * that the pair filter judges it afresh. The step gathers touching keys from Bullet's manifolds
 * and from the separate ground test, sorts them and merges them with the previous step's list.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsWorldImpl.h"

// The world's bodies, layers and step with its trigger pairs. The other parts of the world:
//   PhysicsShapes.cpp    building Bullet shapes from a ShapeDesc
//   PhysicsQueries.cpp   rays (all hits / nearest hit, one-sided ground) and the box overlap
//   PhysicsSweeps.cpp    the character controller's sweeps and push-out
//   PhysicsGround.cpp    the touch test against heightfields
//   PhysicsWorldImpl.h   the slots and the Bullet objects they own

namespace platform {

// Bullet calls this for the overlapping pairs while Step dispatches them. It compares the bodies'
// pose stamps with those of the pair's last test and runs the narrow phase only if one differs. A
// skipped pair keeps its old manifold, which Step reads as usual. The stamps follow proxy order
// while the key is sorted, so swapped proxies would merely cost one more test.
void TestMovedPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                    const btDispatcherInfo& info) {
  PhysicsWorld::Impl& w = *static_cast<PairDispatcher&>(dispatcher).impl;
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const PhysicsWorld::Impl::Tested now{
      PairKey(static_cast<uint32_t>(a->getUserIndex()), static_cast<uint32_t>(b->getUserIndex())),
      w.Of(a).poseStamp, w.Of(b).poseStamp};
  // Recorded even when the test is then skipped, because this list replaces `tested` after the
  // dispatch; a pair left out would be tested again next step.
  w.nowTested.push_back(now);
  // A pair without an algorithm is new to the broadphase: it has never been tested.
  if (pair.m_algorithm) {
    // The binary search relies on Step having sorted `tested` by key.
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
  // The unchecked lookup is enough here, since Create and SetLayer refuse layers outside 0 to 31.
  return impl->LayersCollide(a.layer, b.layer);
}

// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
PhysicsWorld::~PhysicsWorld() = default;

// Both masks change together to keep the matrix symmetric: (9, 13, false) clears bit 13 of mask 9
// and bit 9 of mask 13. Remembered pairs are not dropped, so one that touched until now gets its
// exit event on the next step.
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

// Returns an invalid id (generation 0) for a bad layer or a shape that cannot be built. The shape
// is built in a temporary first, so a failure uses up no slot.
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
    // Growing the vector can move the bodies, so no Body pointer or reference may be held across
    // Create.
    impl_->bodies.emplace_back();
  }
  Body& body = impl_->bodies[index];
  // Worked out before the move below overwrites the slot. Zero marks an invalid id, so the count
  // wraps from 0xFFFFFFFF to 1.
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
  // The way back from a Bullet object to its slot; unlike a Body pointer, it survives growth of
  // the vector.
  body.object->setUserIndex(static_cast<int>(index));
  body.object->setActivationState(DISABLE_DEACTIVATION);
  body.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Does nothing for a disabled body, which still gets its slot and its place in the lists below;
  // Step therefore checks `inWorld`.
  impl_->AddToWorld(body);
  impl_->TrackGround(index);
  impl_->TrackMover(index);
  ++impl_->liveCount;
  return ColliderId{index, generation};
}

// The object leaves Bullet's world before it is freed, as that world holds raw pointers. Pair keys
// contain no generation, so they must go too, or the slot's next body would inherit them.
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

// An identical pose returns early and keeps its stamp, so resting pairs stay untested. For a
// disabled body only the stored pose changes; AddToWorld applies it on enabling.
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
    // Leaving and rejoining the world also sets the new transform and a fresh stamp, so the steps
    // below are not needed.
    impl_->Refilter(*body);
    return;
  }
  if (!body->inWorld) return;
  // Must come before MoveBounds, which reads the bounds from the object's transform.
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

// Remembered pairs are kept: one that still touches goes on as Stay, one the new layer rules out
// gets an Exit.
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

// If the new shape cannot be built, the body keeps its old one. The body is out of the world
// during the exchange, and rejoining gives it new bounds and a new stamp.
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
  // The new shape may be a heightfield where the old was not, or the reverse.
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
// Gives -1 for a dead id, which no live body can have as its layer.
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

// The order matters: overlaps, narrow phase, ground tests, then the merge with the last step's
// pairs.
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
    // A manifold can hold contacts that are still apart, so one within the tolerance is required.
    for (int c = 0; c < manifold->getNumContacts() && !touching; ++c)
      touching = manifold->getContactPoint(c).getDistance() <= kTouchTolerance;
    if (!touching) continue;
    w.newPairs.push_back(PairKey(static_cast<uint32_t>(manifold->getBody0()->getUserIndex()),
                                 static_cast<uint32_t>(manifold->getBody1()->getUserIndex())));
  }
  // The pair filter rejects heightfields, so their pairs are found here by trying each ground
  // against the movers.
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
  // The merge needs unique keys: a second copy of a known pair would come out as Enter right after
  // its Stay.
  w.newPairs.erase(std::unique(w.newPairs.begin(), w.newPairs.end()), w.newPairs.end());

  w.events.clear();
  auto emit = [&w](TriggerPhase phase, uint64_t key) {
    // The upper half holds the lower slot: slots 7 and 3 make a key that unpacks to a = 3, b = 7.
    uint32_t a = static_cast<uint32_t>(key >> 32);
    uint32_t b = static_cast<uint32_t>(key);
    w.events.push_back({phase, w.IdOf(a), w.IdOf(b), w.bodies[a].user, w.bodies[b].user});
  };
  size_t i = 0, j = 0;
  // Walks both sorted lists at once. With old pairs (1,4), (2,5) and new pairs (2,5), (3,6) it
  // emits Exit for (1,4), Stay for (2,5) and Enter for (3,6).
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

// The span views the event list itself and holds only until the next Step refills it. Destroying a
// body does not remove its events, so an id in them may already be dead.
std::span<const TriggerEvent> PhysicsWorld::TriggerEvents() const {
  return impl_->events;
}

}  // namespace platform
