/*
 * Links Collider components to bodies in the physics world and runs that world from the fixed
 * step. Register makes or revives a body and lists its collider; from then on Step copies changed
 * transforms into the bodies, advances the physics and sends the trigger events to the components
 * on both sides. Colliders known to move are synced on every step, while the rest are checked a
 * few at a time and join them once seen to move. Each body carries its Collider's address as user
 * data, which is the way back from an event or an overlap result.
 */
#include "platform/physics/PhysicsSystem.h"

#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace platform {

PhysicsSystem& PhysicsSystem::Of(World& world) {
  for (const auto& root : world.persistentScene().roots()) {
    if (root->name() != kObjectName) continue;
    if (PhysicsSystem* system = root->GetComponent<PhysicsSystem>()) return *system;
  }
  GameObject& object = world.Create(kObjectName);
  // Puts the object in the persistent scene, where the search above finds it on the next call.
  world.DontDestroyOnLoad(object);
  return object.AddComponent<PhysicsSystem>();
}

void PhysicsSystem::Awake() {
  systemId_ = world().AddFixedStepSystem([this](float) { Step(); });
}

void PhysicsSystem::OnDestroy() {
  // The step callback captured this, so it must not stay registered once the system is gone.
  world().RemoveSystem(systemId_);
  for (Collider* c : colliders_)
    c->system_ = nullptr;
  colliders_.clear();
  moving_.clear();
}

// ---------------------------------------------------------------- colliders

void PhysicsSystem::Register(Collider& c) {
  c.system_ = this;
  // The flag is only ever turned on here, so a collider once found to move keeps it when
  // registered again.
  c.moving_ = c.moving_ || c.MovesItself();
  c.syncedLayer_ = c.layer();
  Transform& t = c.transform();
  if (c.body_.Valid() && physics_.Exists(c.body_)) {
    // Back on after being off: the shape may have been scaled meanwhile.
    physics_.SetShape(c.body_, c.Describe());
    physics_.SetLayer(c.body_, c.syncedLayer_);
    physics_.SetPose(c.body_, t.position(), t.rotation());
    physics_.SetEnabled(c.body_, true);
  } else {
    BodyDesc d;
    d.shape = c.Describe();
    d.layer = c.syncedLayer_;
    d.isTrigger = c.isTrigger_;
    d.isStatic = !c.moving_;
    d.position = t.position();
    d.rotation = t.rotation();
    // ColliderOf casts this back to a Collider pointer.
    d.user = reinterpret_cast<uintptr_t>(&c);
    c.body_ = physics_.Create(d);
    // Returning here leaves the collider out of colliders_, which the first check in Unregister
    // allows for.
    if (!c.body_.Valid()) {
      c.LogFailure("Collider without a usable shape on " + c.gameObject().name());
      return;
    }
  }
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  movingStale_ = true;
}

void PhysicsSystem::Unregister(Collider& c) {
  if (c.slot_ >= colliders_.size() || colliders_[c.slot_] != &c) return;
  // The last collider takes the freed slot, so nothing else has to shift. Removing A from A, B, C
  // leaves C, B, and C's slot becomes 0. If c is the last one, it just replaces itself before the
  // pop.
  colliders_[c.slot_] = colliders_.back();
  colliders_[c.slot_]->slot_ = c.slot_;
  colliders_.pop_back();
  // moving_ may still hold this pointer; Step rebuilds the list before reading it.
  movingStale_ = true;
}

// Returns true when the collider had moved.
bool PhysicsSystem::Sync(Collider& c) {
  int layer = c.layer();
  if (layer != c.syncedLayer_) {
    c.syncedLayer_ = layer;
    physics_.SetLayer(c.body_, layer);
  }
  const Transform& t = c.transform();
  // Most bodies that ever moved stand still most of the time: an unchanged world pose is known
  // from the transform's rebuild count without working the pose out.
  uint64_t world = t.WorldBuilds();
  if (world == c.syncedWorld_) return false;
  c.syncedWorld_ = world;
  glm::vec3 p = t.position();
  glm::quat q = t.rotation();
  // A new count need not mean a new pose, as can happen on the first sync after Register.
  // Comparing the poses keeps such a collider from being taken for one that moves.
  if (p == physics_.Position(c.body_) && q == physics_.Rotation(c.body_)) return false;
  physics_.SetPose(c.body_, p, q);
  return true;
}

// ---------------------------------------------------------------- step

void PhysicsSystem::Step() {
  if (movingStale_) {
    moving_.clear();
    for (Collider* c : colliders_)
      if (c->moving_) moving_.push_back(c);
    movingStale_ = false;
  }
  for (Collider* c : moving_)
    Sync(*c);
  size_t n = colliders_.size();
  // Goes round all colliders, at most one lap per step; k < n also keeps an empty list away from
  // the modulo. With 3 colliders and the cursor at 2, the next one is 0.
  for (size_t k = 0; k < kRestingChecksPerStep && k < n; ++k) {
    restingCursor_ = (restingCursor_ + 1) % n;
    Collider& c = *colliders_[restingCursor_];
    if (c.moving_ || !Sync(c)) continue;
    // Its pose is already synced for this step; from the next step on it is in moving_.
    c.moving_ = true;
    movingStale_ = true;
  }
  // Runs after the syncs, so the trigger events fit the poses just copied in.
  physics_.Step();
  for (const TriggerEvent& e : physics_.TriggerEvents())
    Dispatch(e);
}

namespace {

using TriggerHook = void (Component::*)(Collider&);

// Calls the hook on the active components of the collider's own object (not its parents).
void Notify(Collider& self, Collider& other, TriggerHook hook) {
  GameObject& object = self.gameObject();
  const auto& components = object.components();
  // Goes by index and reads size() each time, because a hook may add a component and so move the
  // storage.
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->isActiveAndEnabled()) continue;
    try {
      (c->*hook)(other);
    } catch (const std::exception& e) {
      // A hook that throws is logged and the components after it are still called.
      c->LogFailure(std::string("Trigger callback failed on ") + object.name() + ": " + e.what());
    }
  }
}

}  // namespace

void PhysicsSystem::Dispatch(const TriggerEvent& e) {
  TriggerHook hook = e.phase == TriggerPhase::Enter  ? &Component::OnTriggerEnter
                     : e.phase == TriggerPhase::Stay ? &Component::OnTriggerStay
                                                     : &Component::OnTriggerExit;
  // A callback may switch either collider off; each side is checked before it is called.
  Collider* a = ColliderOf(e.a);
  Collider* b = ColliderOf(e.b);
  // Null means the body is switched off; then neither side is told, whatever the phase.
  if (!a || !b) return;
  // The colliders of one object (the squirrel's capsule and its body volume) are one body.
  if (&a->gameObject() == &b->gameObject()) return;
  Notify(*a, *b, hook);
  a = ColliderOf(e.a);
  b = ColliderOf(e.b);
  if (!a || !b) return;
  Notify(*b, *a, hook);
}

Collider* PhysicsSystem::ColliderOf(ColliderId body) const {
  if (!physics_.IsEnabled(body)) return nullptr;
  return reinterpret_cast<Collider*>(physics_.User(body));
}

// ---------------------------------------------------------------- queries

bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            RayHit& hit, uint32_t layerMask, QueryTriggers triggers) const {
  return physics_.Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

size_t PhysicsSystem::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                 float maxDistance, std::vector<RayHit>& hits, uint32_t layerMask,
                                 QueryTriggers triggers) const {
  return physics_.RaycastAll(origin, direction, maxDistance, hits, layerMask, triggers);
}

size_t PhysicsSystem::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                 const glm::quat& rotation, std::vector<Collider*>& found,
                                 uint32_t layerMask, QueryTriggers triggers) const {
  found.clear();
  // Kept between calls to spare an allocation; PhysicsWorld::OverlapBox clears it before filling
  // it.
  std::vector<ColliderId>& ids = scratch_;
  physics_.OverlapBox(center, halfExtents, rotation, ids, layerMask, triggers);
  // Ids whose body is switched off are left out, so the count returned is that of found and not of
  // ids.
  for (ColliderId id : ids)
    if (Collider* c = ColliderOf(id)) found.push_back(c);
  return found.size();
}

}  // namespace platform
