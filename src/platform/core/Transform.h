#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent. The game's axes are
// +x right, +y up, +z forward; angles given to the helpers are in degrees.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // local
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Changed();
  }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Changed();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Changed();
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // world
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  // axes in world space
  glm::vec3 forward() const;
  glm::vec3 up() const;
  glm::vec3 right() const;
  void SetForward(const glm::vec3& direction);
  void SetUp(const glm::vec3& direction);

  // movement
  void Translate(const glm::vec3& offset, Space space = Space::Self);
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  // conversions
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  glm::mat4 localToWorldMatrix() const { return WorldMatrix(); }
  // The same, kept from call to call until this transform or one above it changes: a scene of
  // still trees asks for hundreds of these every frame. A change marks the transform and those
  // below it out of date, so a read of an up-to-date one costs one flag test, not a walk up the
  // chain of parents.
  const glm::mat4& WorldMatrix() const;
  // How many times the world matrix (and the world position and rotation with it) was made
  // afresh: the same count means the same world pose.
  uint64_t WorldBuilds() const {
    WorldMatrix();
    return worldBuilds_;
  }

  // Counts the changes of the local position, rotation and scale, and of the parent.
  uint64_t version() const { return version_; }
  // The object moved under another parent (or to the top): what the world matrix is made of
  // changed even though the local values did not.
  void ParentChanged() { Changed(); }

 private:
  void Changed();
  // Out of date here is out of date below: a transform whose world matrix is fresh has fresh
  // parents all the way up.
  void MarkWorldStale() const;

  GameObject& owner_;
  uint64_t version_ = 1;
  mutable bool worldStale_ = true;
  // The cached world matrix, what it was made from (this transform's version, the parent and
  // the parent's rebuild count), and how many times it was rebuilt.
  mutable glm::mat4 world_{1.0f};
  mutable glm::vec3 worldPosition_{0.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable uint64_t worldVersion_ = 0;
  mutable const Transform* worldParent_ = nullptr;
  mutable uint64_t worldParentBuilds_ = 0;
  mutable uint64_t worldBuilds_ = 0;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

// Rotation that turns +z onto forward with +y as close to up as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
// Rotation about an axis, in degrees.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// The smallest rotation taking direction from onto direction to.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// Euler angles in degrees applied z, then x, then y (the game data's convention).
glm::quat EulerDegrees(const glm::vec3& degrees);
glm::vec3 ToEulerDegrees(const glm::quat& q);

}  // namespace platform
