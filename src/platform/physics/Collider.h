#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsSystem;

// A collision shape on a scene object. Its layer is the object's layer, its pose the object's
// world pose; the physics step keeps the body in step with both. Switching the collider off
// (or deactivating or destroying its object) takes the body out of the world without exit
// events; switching it on again while overlapping sends a new enter.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);  // copies the settings; the copy gets its own body

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  int layer() const;
  // The body in the collision world (invalid while the collider is off).
  ColliderId body() const { return body_; }
  PhysicsSystem* system() const { return system_.get(); }
  // A collider that game code moves every step: checked on every step instead of in turn.
  void MarkMoving();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape in world units, with the object's scale folded in.
  virtual ShapeDesc Describe() const = 0;
  virtual bool MovesItself() const { return false; }
  // Rebuilds the body's shape after a size setting changed.
  void Reshape();
  glm::vec3 WorldScale() const;

 private:
  friend class PhysicsSystem;

  Ref<PhysicsSystem> system_;
  ColliderId body_;
  size_t slot_ = 0;  // index in the system's list
  bool isTrigger_ = false;
  bool moving_ = false;
  int syncedLayer_ = 0;
  uint64_t syncedWorld_ = 0;  // the transform's world rebuild count when last handed on
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f))
      : size_(size), center_(center) {}
  const glm::vec3& size() const { return size_; }
  const glm::vec3& center() const { return center_; }
  void SetSize(const glm::vec3& size);
  void SetCenter(const glm::vec3& center);

 protected:
  ShapeDesc Describe() const override;

 private:
  glm::vec3 size_{1.0f};
  glm::vec3 center_{0.0f};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f))
      : radius_(radius), center_(center) {}
  float radius() const { return radius_; }
  const glm::vec3& center() const { return center_; }
  void SetRadius(float radius);
  void SetCenter(const glm::vec3& center);

 protected:
  ShapeDesc Describe() const override;

 private:
  float radius_ = 0.5f;
  glm::vec3 center_{0.0f};
};

// A capsule or a cylinder along a local axis (0 x, 1 y, 2 z); the height includes the ends.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1)
      : radius_(radius), height_(height), direction_(direction) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  const glm::vec3& center() const { return center_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int axis);
  void SetCenter(const glm::vec3& center);

 protected:
  ShapeDesc Describe() const override;
  virtual ShapeType Type() const { return ShapeType::Capsule; }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
  glm::vec3 center_{0.0f};
};

class CylinderCollider : public CapsuleCollider {
 public:
  using CapsuleCollider::CapsuleCollider;

 protected:
  ShapeType Type() const override { return ShapeType::Cylinder; }
};

// Ground heights on a grid whose corner is the object's position.
class TerrainCollider : public Collider {
 public:
  TerrainCollider() = default;
  explicit TerrainCollider(std::shared_ptr<const HeightfieldData> data) : data_(std::move(data)) {}
  const std::shared_ptr<const HeightfieldData>& data() const { return data_; }
  void SetData(std::shared_ptr<const HeightfieldData> data);

 protected:
  ShapeDesc Describe() const override;

 private:
  std::shared_ptr<const HeightfieldData> data_;
};

// A static triangle mesh (tree crowns, rocks, houses).
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::shared_ptr<const MeshData> mesh) : mesh_(std::move(mesh)) {}
  const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const MeshData> mesh);

 protected:
  ShapeDesc Describe() const override;

 private:
  std::shared_ptr<const MeshData> mesh_;
};

}  // namespace platform
