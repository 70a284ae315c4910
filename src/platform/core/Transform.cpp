/*
 * Keeps each object's local position, rotation and scale as the stored truth and works world
 * values out from them. World setters turn their argument into the parent's frame, store the local
 * result and call Changed, which marks this transform and those below it stale. The next
 * WorldMatrix call brings the parents up to date first, then renews matrix, position and rotation
 * together. The free functions at the end build the unit quaternions that the setters use.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace platform {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  float len = glm::length(v);
  return len > 1e-6f ? v / len : fallback;
}

}  // namespace

void Transform::Changed() {
  ++version_;
  if (!worldStale_) MarkWorldStale();
}

// The walk stops at a child that is already stale, because everything below it is stale too.
// Moving a parent many times between two reads therefore walks its subtree once.
void Transform::MarkWorldStale() const {
  worldStale_ = true;
  for (const auto& child : owner_.children()) {
    const Transform& t = child->transform();
    if (!t.worldStale_) t.MarkWorldStale();
  }
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const {
  return ToEulerDegrees(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
  localRotation_ = EulerDegrees(d);
  Changed();
}

glm::vec3 Transform::position() const {
  if (!parent()) return localPosition_;
  // Called for its side effect: it refreshes worldPosition_ and worldRotation_ along with the
  // matrix.
  WorldMatrix();
  return worldPosition_;
}

glm::quat Transform::rotation() const {
  if (!parent()) return localRotation_;
  WorldMatrix();
  return worldRotation_;
}

// Multiplies the scales axis by axis up the chain and ignores the rotations between them, so under
// a turned parent with uneven scale it is only an approximation.
glm::vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
  Transform* par = parent();
  localPosition_ = par ? par->InverseTransformPoint(p) : p;
  Changed();
}

void Transform::SetRotation(const glm::quat& q) {
  Transform* par = parent();
  // Solves parentRotation * local = q for local.
  localRotation_ = glm::normalize(par ? glm::inverse(par->rotation()) * q : q);
  Changed();
}

glm::vec3 Transform::eulerAngles() const {
  return ToEulerDegrees(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
  SetRotation(EulerDegrees(d));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}

void Transform::SetForward(const glm::vec3& d) {
  SetRotation(LookRotation(d, {0, 1, 0}));
}

void Transform::SetUp(const glm::vec3& d) {
  SetRotation(FromToRotation({0, 1, 0}, d));
}

void Transform::Translate(const glm::vec3& offset, Space space) {
  glm::vec3 worldOffset = space == Space::Self ? TransformDirection(offset) : offset;
  SetPosition(position() + worldOffset);
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  glm::quat r = AngleAxis(degrees, axis);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; r on the left, as in the world
    // case below, turns about the world's.
    localRotation_ = glm::normalize(localRotation_ * r);
    Changed();
    return;
  }
  SetRotation(r * rotation());
}

void Transform::Rotate(const glm::vec3& euler, Space space) {
  glm::quat r = EulerDegrees(euler);
  if (space == Space::Self) {
    localRotation_ = glm::normalize(localRotation_ * r);
    Changed();
    return;
  }
  SetRotation(r * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  glm::quat r = AngleAxis(degrees, axis);
  // Swings the offset from the point, then turns the object by the same r. 90 degrees about +y
  // around the origin takes (0, 0, 1) to (1, 0, 0).
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
  Transform* par = parent();
  return par ? par->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: the outermost parent first, then this transform's move, turn
// and scale. Unrotated, with position x = 1 and scale 2, a world x of 5 gives (5 - 1) / 2 = 2. An
// axis scaled to zero gives 0.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  Transform* par = parent();
  glm::vec3 p = par ? par->InverseTransformPoint(world) : world;
  glm::vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
  return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0.0f,
          localScale_.y != 0 ? unrotated.y / localScale_.y : 0.0f,
          localScale_.z != 0 ? unrotated.z / localScale_.z : 0.0f};
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
  return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

const glm::mat4& Transform::WorldMatrix() const {
  if (!worldStale_) return world_;
  worldStale_ = false;
  const Transform* par = parent();
  // The parent's matrix first: asking for it brings its rebuild count up to date.
  const glm::mat4* parentWorld = par ? &par->WorldMatrix() : nullptr;
  uint64_t parentBuilds = par ? par->worldBuilds_ : 0;
  // version_ starts at 1 and worldVersion_ at 0, so the first read always builds.
  if (worldVersion_ == version_ && worldParent_ == par && worldParentBuilds_ == parentBuilds)
    return world_;
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::toMat4(localRotation_) *
                glm::scale(glm::mat4(1.0f), localScale_);
  world_ = parentWorld ? *parentWorld * m : m;
  // Worked out as the chain of parents always did, so the values stay exactly what they were.
  worldPosition_ = par ? par->TransformPoint(localPosition_) : localPosition_;
  worldRotation_ = par ? glm::normalize(par->rotation() * localRotation_) : localRotation_;
  worldVersion_ = version_;
  worldParent_ = par;
  worldParentBuilds_ = parentBuilds;
  ++worldBuilds_;
  return world_;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  glm::vec3 f = SafeNormalize(forward, {0, 0, 1});
  glm::vec3 u = SafeNormalize(up, {0, 1, 0});
  // Up +y and forward +z give +x. Up need not be perpendicular to forward, so right is normalized
  // and up is then made anew from the two.
  glm::vec3 r = glm::cross(u, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along up: any perpendicular right axis will do.
    r = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(degrees * kDegToRad, SafeNormalize(axis, {0, 1, 0}));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 a = SafeNormalize(from, {0, 1, 0});
  glm::vec3 b = SafeNormalize(to, {0, 1, 0});
  float d = glm::dot(a, b);
  // Opposite directions leave the axis open, so a half turn about some perpendicular is chosen:
  // for +y to -y that is +z. When a lies along x the first cross product vanishes and +y is used
  // to find one.
  if (d < -0.999999f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
    return glm::angleAxis(3.14159265358979f, glm::normalize(axis));
  }
  return glm::normalize(glm::rotation(a, b));
}

glm::quat EulerDegrees(const glm::vec3& d) {
  glm::quat qx = glm::angleAxis(d.x * kDegToRad, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(d.y * kDegToRad, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(d.z * kDegToRad, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
  // Inverse of y * x * z: pitch from the forward vector's height, yaw from its heading, roll
  // from the right vector.
  glm::mat3 m = glm::mat3_cast(q);
  // A positive pitch points down: at 30 degrees the forward vector's height is -0.5, so sinX is
  // 0.5. It is clamped because rounding may push it just past 1, where asin gives NaN.
  float sinX = -m[2][1];
  sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near straight up or down, yaw and roll turn about the same line and cannot be told apart, so
    // roll becomes 0 and yaw takes it all: (90, 50, 20) comes back as (90, 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  // Turns -30 into 330, so angles read back may differ from those that were set.
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

}  // namespace platform
