#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshData.h"

namespace platform {

// Skeletal animation in four steps, each on flat arrays indexed by joint and testable alone:
//   1. sample a clip into a local pose        (SkeletalClip::Sample)
//   2. blend local poses                      (BlendPoses)
//   3. local pose to model-space matrices     (LocalToModel)
//   4. model matrices to the skinning palette (BuildPalette), then skin on the GPU or with
//      SkinVertices on the CPU (tests and headless checks use the CPU path).
// None of them allocates: the caller owns arrays sized to the skeleton.

// Joints the renderer's palette holds at most (a uniform array within GLES 3.0 limits).
inline constexpr int kMaxSkinJoints = 48;

// A joint's transform relative to its parent.
struct JointPose {
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};

  glm::mat4 Matrix() const;
};

struct Skeleton {
  std::vector<std::string> names;
  std::vector<int> parents;            // -1 for a root; a parent always comes before its child
  std::vector<JointPose> bindPose;     // local, the pose the mesh was modelled in
  std::vector<glm::mat4> inverseBind;  // model space to each joint's space in the bind pose

  // Appends a joint and returns its index; `parent` must already exist (or be -1).
  int AddJoint(std::string name, int parent, const JointPose& local);
  int Find(std::string_view name) const;  // -1 when absent
  size_t size() const { return names.size(); }
  // Fills inverseBind from the bind pose; call once the joints are all added.
  void ComputeInverseBind();
};

// Up to four influences per vertex; each vertex's weights sum to 1.
struct SkinWeights {
  std::vector<glm::u8vec4> joints;
  std::vector<glm::vec4> weights;

  // Scales each vertex's weights to sum to 1; a vertex without any goes wholly to joint 0.
  void Normalize();
  // True when there is one entry per vertex, every index is below `jointCount` and every sum
  // is 1 within `tolerance`.
  bool Valid(size_t vertexCount, size_t jointCount, float tolerance = 1e-4f) const;
};

// A mesh in its bind pose and the joints that move each vertex.
struct SkinnedMesh {
  MeshData mesh;
  SkinWeights skin;
};

// Step 2: `out` = a blended toward b by `weight` (0 gives a, 1 gives b); rotations take the
// shorter way. `out` may be a or b.
void BlendPoses(std::span<const JointPose> a, std::span<const JointPose> b, float weight,
                std::span<JointPose> out);
// Step 3: model-space matrix of every joint.
void LocalToModel(const Skeleton& skeleton, std::span<const JointPose> local,
                  std::span<glm::mat4> model);
// Step 4: palette[j] = model[j] * inverseBind[j], which takes a bind-pose vertex to its posed
// place.
void BuildPalette(const Skeleton& skeleton, std::span<const glm::mat4> model,
                  std::span<glm::mat4> palette);
// The CPU skinning the vertex shader does: positions and normals of the posed mesh (the output
// vectors are resized to the vertex count; reuse them to avoid allocating).
void SkinVertices(const MeshData& mesh, const SkinWeights& skin, std::span<const glm::mat4> palette,
                  std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals);

}  // namespace platform
