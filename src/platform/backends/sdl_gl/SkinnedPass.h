#pragma once

#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backends/sdl_gl/CameraMath.h"
#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/RenderTypes.h"
#include "platform/backends/sdl_gl/ShaderLibrary.h"

namespace platform {

// Draws the skinned meshes of a frame (the animals) with a program of its own: the vertex
// shader blends up to four joint matrices from a uniform array (within GLES 3.0's uniform
// limits); the light is the shared code's, worked out per pixel with a rim of light round the
// fur, so the animals read against the ground. The meshes live in the one GpuCache.
class SkinnedPass {
 public:
  SkinnedPass() = default;
  ~SkinnedPass();
  SkinnedPass(const SkinnedPass&) = delete;
  SkinnedPass& operator=(const SkinnedPass&) = delete;

  bool Init(GlApi api, std::string* error);
  void Draw(const std::vector<SkinnedDrawItem>& items, const Environment& env,
            const CameraView& camera, const glm::mat4& viewProjection,
            const ShadowUniforms& shadows, GpuCache& cache, FrameStats& stats);
  // The names of the meshes the last Draw submitted (after culling), one entry per draw.
  const std::vector<const std::string*>& drawn() const { return drawn_; }

 private:
  GLuint program_ = 0;
  FrameUniforms frameUniforms_;
  GLint model_ = -1, joints_ = -1, tiling_ = -1, color_ = -1, cutout_ = -1, hasDecal_ = -1,
        lit_ = -1;
  std::vector<const std::string*> drawn_;
};

}  // namespace platform
