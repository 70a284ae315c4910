/*
 * Ties scene colliders to bodies in the collision world: switching a collider on registers it,
 * switching it off disables the body but keeps it for reuse, and destroying the collider destroys
 * the body. Setters store a value and call Reshape, which asks the subclass's Describe for a shape
 * in world units. Before there is a system and a body, values are only stored, and Register reads
 * them when it makes the body.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

// The body handle, system link, slot and moving mark keep their defaults, so the copy gets a body
// through its own Register instead of sharing one.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  // The system link outlasts OnDisable, so a disabled body gets the new flag too; Register does
  // not set it again on an existing body.
  if (PhysicsSystem* system = system_.get()) system->physics().SetTrigger(body_, isTrigger);
}

int Collider::layer() const {
  return gameObject().layer();
}

void Collider::MarkMoving() {
  moving_ = true;
  if (PhysicsSystem* system = system_.get()) system->movingStale_ = true;
}

void Collider::OnEnable() {
  PhysicsSystem::Of(world()).Register(*this);
}

void Collider::OnDisable() {
  if (PhysicsSystem* system = system_.get()) system->physics().SetEnabled(body_, false);
  if (PhysicsSystem* system = system_.get()) system->Unregister(*this);
}

void Collider::OnDestroy() {
  if (PhysicsSystem* system = system_.get()) system->physics().Destroy(body_);
  body_ = {};
  system_ = nullptr;
}

void Collider::Reshape() {
  PhysicsSystem* system = system_.get();
  // A description that cannot make a shape, such as terrain without data, leaves the body its
  // former shape.
  if (system && body_.Valid()) system->physics().SetShape(body_, Describe());
}

glm::vec3 Collider::WorldScale() const {
  return glm::abs(transform().lossyScale());
}

// ---------------------------------------------------------------- shapes

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  Reshape();
}
void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  Reshape();
}
ShapeDesc BoxCollider::Describe() const {
  glm::vec3 scale = WorldScale();
  ShapeDesc d;
  d.type = ShapeType::Box;
  d.halfExtents = glm::abs(size_) * 0.5f * scale;
  d.center = center_ * scale;
  return d;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  Reshape();
}
void SphereCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  Reshape();
}
ShapeDesc SphereCollider::Describe() const {
  glm::vec3 scale = WorldScale();
  ShapeDesc d;
  d.type = ShapeType::Sphere;
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 2, 1) becomes
  // 1.
  d.radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
  d.center = center_ * scale;
  return d;
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  Reshape();
}
void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  Reshape();
}
void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  Reshape();
}
void CapsuleCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  Reshape();
}
ShapeDesc CapsuleCollider::Describe() const {
  glm::vec3 scale = WorldScale();
  // The constructor stores the direction unclamped, so it is clamped here as well as in
  // SetDirection.
  int axis = std::clamp(direction_, 0, 2);
  // The larger of the two scales across the axis sets the radius. For axis 1 these are z and x:
  // radius 0.5 and height 2 under scale (2, 3, 1) give radius 1 and height 6.
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  ShapeDesc d;
  d.type = Type();
  d.axis = axis;
  d.radius = std::abs(radius_) * across;
  d.height = std::abs(height_) * scale[axis];
  d.center = center_ * scale;
  return d;
}

void TerrainCollider::SetData(std::shared_ptr<const HeightfieldData> data) {
  data_ = std::move(data);
  Reshape();
}
ShapeDesc TerrainCollider::Describe() const {
  ShapeDesc d;
  d.type = ShapeType::Heightfield;
  d.heightfield = data_;
  d.meshScale = WorldScale();
  return d;
}

void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
  mesh_ = std::move(mesh);
  Reshape();
}
ShapeDesc MeshCollider::Describe() const {
  ShapeDesc d;
  d.type = ShapeType::Mesh;
  d.mesh = mesh_;
  d.meshScale = WorldScale();
  return d;
}

}  // namespace platform
