#pragma once

#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backends/sdl_gl/FramePhases.h"
#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/RenderTypes.h"
#include "platform/backends/sdl_gl/SkinnedPass.h"

namespace platform {

// Forward renderer of a RenderFrame into the bound framebuffer: lit meshes with fog, then
// camera-facing sprites (billboards, particles) and halo glows. Needs a current GL context.
class Renderer {
 public:
  static std::unique_ptr<Renderer> Create(GlApi api, GpuCache& cache, std::string* error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render(const RenderFrame& frame, const CameraView& camera, int width, int height);
  void SetQuality(const RenderQuality& quality);
  const RenderQuality& quality() const { return quality_; }
  const FrameStats& stats() const { return stats_; }
  // The named meshes of the last frame with their draws, in first-drawn order.
  const std::vector<DrawnCount>& drawn() const { return drawn_; }
  // Times the passes of each frame (the frame bench's breakdown); null: off.
  void SetPhases(FramePhases* phases) { phases_ = phases; }

 private:
  struct Instance {
    glm::vec3 position;
    glm::vec2 size;
    glm::vec4 color;
  };
  explicit Renderer(GpuCache& cache) : cache_(cache) {}
  bool Init(GlApi api, std::string* error);
  void DrawMeshes(const RenderFrame& frame, const CameraView& camera, const glm::mat4& vp);
  enum class Pass { Lean, LeanCutout, Full };
  void DrawPass(const RenderFrame& frame, const CameraView& camera, const glm::mat4& vp,
                GLuint program, Pass pass);
  void SetFrameUniforms(GLuint program, const Environment& env, const CameraView& camera,
                        const glm::mat4& vp);
  // Plain opaque surfaces (no decal or blending) take the lean program, cut-out ones its
  // cut-out form; the rest the full one.
  static Pass PassOf(const MaterialParams& m);
  void DrawSprites(const RenderFrame& frame, const glm::mat4& view, const glm::mat4& proj,
                   const CameraView& camera);
  void DrawInstances(const Image* texture, SpriteBlend blend, float cutout, bool softSpot);
  void SetFog(GLuint program, const Environment& env, const glm::vec3& eye);

  GpuCache& cache_;
  GLuint meshProgram_ = 0;
  GLuint leanProgram_ = 0;
  GLuint leanCutoutProgram_ = 0;
  std::vector<uint8_t> visible_;  // per item of the frame: passed the culling
  GLuint spriteProgram_ = 0;
  GLuint spriteVao_ = 0, cornerVbo_ = 0, instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<Instance> instances_;
  void CountDrawn(const std::string* name);

  RenderQuality quality_;
  FrameStats stats_;
  std::vector<DrawnCount> drawn_;
  SkinnedPass skinned_;
  FramePhases* phases_ = nullptr;
};

}  // namespace platform
