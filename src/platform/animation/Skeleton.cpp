/*
 * Turns joint poses into matrices and moves mesh vertices with them. Local poses, blended if
 * needed, are chained from parent to child into model space, then multiplied by the inverse bind
 * matrices to form the palette that skinning weighs per vertex. ComputeInverseBind has to run
 * after the last joint is added and before a palette is built.
 */
#include "platform/animation/Skeleton.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace platform {

glm::mat4 JointPose::Matrix() const {
  // Scaling the rotation's columns equals translation * rotation * scale, so scale acts first,
  // along the joint's own axes.
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(translation, 1.0f);
  return m;
}

int Skeleton::AddJoint(std::string name, int parent, const JointPose& local) {
  names.push_back(std::move(name));
  // The size is read before the push, so a parent must have a lower index than its child. With
  // three joints present, 0 to 2 are accepted, while 3 or more makes the new joint a root.
  parents.push_back(parent < static_cast<int>(parents.size()) ? parent : -1);
  bindPose.push_back(local);
  return static_cast<int>(names.size()) - 1;
}

int Skeleton::Find(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

void Skeleton::ComputeInverseBind() {
  std::vector<glm::mat4> model(size());
  // Uses the same chain as posing, so in the bind pose each palette matrix comes out as identity,
  // up to rounding, and the mesh stays as modelled.
  LocalToModel(*this, bindPose, model);
  inverseBind.resize(size());
  for (size_t i = 0; i < size(); ++i)
    inverseBind[i] = glm::inverse(model[i]);
}

void SkinWeights::Normalize() {
  for (size_t i = 0; i < weights.size(); ++i) {
    glm::vec4& w = weights[i];
    // Negative weights are dropped before summing: (2, -1, 2, 0) becomes (0.5, 0, 0.5, 0).
    w = glm::max(w, glm::vec4(0.0f));
    float sum = w.x + w.y + w.z + w.w;
    if (sum <= 1e-6f) {
      w = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
      joints[i] = glm::u8vec4(0);
      continue;
    }
    w /= sum;
  }
}

bool SkinWeights::Valid(size_t vertexCount, size_t jointCount, float tolerance) const {
  if (joints.size() != vertexCount || weights.size() != vertexCount) return false;
  for (size_t i = 0; i < vertexCount; ++i) {
    const glm::vec4& w = weights[i];
    if (std::abs(w.x + w.y + w.z + w.w - 1.0f) > tolerance) return false;
    for (int k = 0; k < 4; ++k) {
      if (w[k] < 0.0f) return false;
      // An index with zero weight may hold anything, since skinning skips it.
      if (w[k] > 0.0f && joints[i][k] >= jointCount) return false;
    }
  }
  return true;
}

void BlendPoses(std::span<const JointPose> a, std::span<const JointPose> b, float weight,
                std::span<JointPose> out) {
  size_t n = std::min({a.size(), b.size(), out.size()});
  for (size_t i = 0; i < n; ++i) {
    // Copied before anything is written, because `out` may be `a` or `b`.
    glm::quat qa = a[i].rotation, qb = b[i].rotation;
    if (glm::dot(qa, qb) < 0.0f) qb = -qb;
    // Normalised lerp: with the shorter way taken it is close to slerp for the small steps of a
    // fade and much cheaper.
    glm::quat q = glm::normalize(qa * (1.0f - weight) + qb * weight);
    out[i].translation = glm::mix(a[i].translation, b[i].translation, weight);
    out[i].scale = glm::mix(a[i].scale, b[i].scale, weight);
    out[i].rotation = q;
  }
}

void LocalToModel(const Skeleton& skeleton, std::span<const JointPose> local,
                  std::span<glm::mat4> model) {
  size_t n = std::min({skeleton.size(), local.size(), model.size()});
  for (size_t i = 0; i < n; ++i) {
    int parent = skeleton.parents[i];
    glm::mat4 m = local[i].Matrix();
    // One pass is enough because parents come first: the parent's matrix is already final here.
    model[i] = parent >= 0 ? model[static_cast<size_t>(parent)] * m : m;
  }
}

void BuildPalette(const Skeleton& skeleton, std::span<const glm::mat4> model,
                  std::span<glm::mat4> palette) {
  // Before ComputeInverseBind has run, inverseBind is empty and the palette is left untouched.
  size_t n = std::min({skeleton.inverseBind.size(), model.size(), palette.size()});
  for (size_t i = 0; i < n; ++i)
    palette[i] = model[i] * skeleton.inverseBind[i];
}

void SkinVertices(const MeshData& mesh, const SkinWeights& skin, std::span<const glm::mat4> palette,
                  std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) {
  size_t n = mesh.positions.size();
  positions.resize(n);
  normals.resize(mesh.normals.size());
  for (size_t i = 0; i < n; ++i) {
    glm::mat4 m(0.0f);
    // Indexed without a check, so `skin` needs an entry for each position, which Valid can
    // confirm.
    const glm::vec4& w = skin.weights[i];
    for (int k = 0; k < 4; ++k) {
      if (w[k] == 0.0f) continue;
      size_t j = skin.joints[i][k];
      if (j < palette.size()) m += palette[j] * w[k];
    }
    positions[i] = glm::vec3(m * glm::vec4(mesh.positions[i], 1.0f));
    if (i < normals.size()) {
      // The 3x3 part leaves out translation, which must not affect a direction.
      glm::vec3 nrm = glm::mat3(m) * mesh.normals[i];
      float len = glm::length(nrm);
      // A normal collapsed to nearly zero keeps its bind-pose value instead of being divided by
      // its length.
      normals[i] = len > 1e-8f ? nrm / len : mesh.normals[i];
    }
  }
}

}  // namespace platform
