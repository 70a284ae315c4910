#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backends/sdl_gl/CameraMath.h"
#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/RenderTypes.h"

namespace platform {

// Draws the skinned meshes of a frame (the animals) with a program of its own: the vertex
// shader blends up to four joint matrices from a uniform array (within GLES 3.0's uniform
// limits), lights with the sun and ambient and fogs per vertex, so the fragment work stays a
// texture, a decal and a multiply. Vertex buffers are uploaded once per mesh and found again
// by address, like the GpuCache's.
class SkinnedPass {
 public:
  SkinnedPass() = default;
  ~SkinnedPass();
  SkinnedPass(const SkinnedPass&) = delete;
  SkinnedPass& operator=(const SkinnedPass&) = delete;

  bool Init(GlApi api, std::string* error);
  void Draw(const std::vector<SkinnedDrawItem>& items, const Environment& env,
            const CameraView& camera, const glm::mat4& viewProjection, GpuCache& cache,
            FrameStats& stats);
  void Forget(const MeshData* mesh);
  // The names of the meshes the last Draw submitted (after culling), one entry per draw.
  const std::vector<const std::string*>& drawn() const { return drawn_; }

 private:
  struct Buffers {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Sphere bounds;
    const void* source = nullptr;
    size_t vertexCount = 0;
  };
  const Buffers& Get(const MeshData& mesh, const SkinWeights& skin);
  void Upload(Buffers& entry, const MeshData& mesh, const SkinWeights& skin);

  GLuint program_ = 0;
  GLint model_ = -1, viewProj_ = -1, joints_ = -1, tiling_ = -1, color_ = -1, cutout_ = -1,
        hasDecal_ = -1, lit_ = -1, toSun_ = -1, sunColor_ = -1, ambient_ = -1, eye_ = -1,
        fogColor_ = -1, fog_ = -1;
  std::unordered_map<const MeshData*, Buffers> meshes_;
  std::vector<float> scratch_;
  std::vector<const std::string*> drawn_;
};

}  // namespace platform
