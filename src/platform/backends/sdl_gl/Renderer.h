#pragma once

#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backends/sdl_gl/CameraMath.h"
#include "platform/backends/sdl_gl/FramePhases.h"
#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/RenderTypes.h"
#include "platform/backends/sdl_gl/ShaderLibrary.h"
#include "platform/backends/sdl_gl/ShadowPass.h"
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
  // The last frame's shadows: their kind, and where the map's area lay.
  ShadowKind shadowKind() const { return shadowUniforms_.kind; }
  const ShadowArea& shadowArea() const { return shadows_.area(); }
  int shadowCasters() const { return shadows_.castersDrawn(); }
  // Whether the last frame drew its shadow map, or read the one drawn the frame before.
  bool shadowMapDrawn() const { return shadows_.mapDrawn(); }

 private:
  struct Instance {
    glm::vec3 position;
    glm::vec2 size;
    glm::vec4 color;
  };
  // A world program with the locations of its per-item uniforms.
  struct LitProgram {
    GLuint id = 0;
    FrameUniforms frame;
    GLint model = -1, normalMatrix = -1, tiling = -1, color = -1, cutout = -1, hasDecal = -1,
          lit = -1, sway = -1, ripples = -1, clearFrom = -1, clearTo = -1;
    bool Build(GlApi api, const char* defines, const char* vertex, const char* fragment,
               std::string* error);
  };
  explicit Renderer(GpuCache& cache) : cache_(cache) {}
  bool Init(GlApi api, std::string* error);
  void Cull(const RenderFrame& frame, const CameraView& camera, const glm::mat4& vp);
  void DrawMeshes(const RenderFrame& frame, const CameraView& camera, const glm::mat4& vp);
  // The passes an item can go to (DrawMeshes says in which order they are drawn).
  enum class Pass { Lean, LeanCoarse, LeanCutout, LeanCutoutClear, Terrain, Full, kCount };
  void DrawPass(const RenderFrame& frame, const CameraView& camera, const glm::mat4& vp,
                LitProgram& program, Pass pass);
  void DrawSky(const Environment& env, const CameraView& camera, const glm::mat4& vp);
  // Plain opaque surfaces (no decal or blending) take the lean program (its form with the
  // shadows read per pixel for coarse meshes), cut-out ones its cut-out form, the ground its own;
  // the rest (and the water) the full one.
  static Pass PassOf(const MaterialParams& m, bool coarse);
  // The width of the dithered edge outside a see-through capsule, as the cut-out shader has it.
  static constexpr float kClearEdge = 0.3f;
  // The material's see-through capsule (with its edge) reaches into the bounds.
  static bool CapsuleReaches(const MaterialParams& m, const Sphere& bounds);
  void DrawSprites(const RenderFrame& frame, const glm::mat4& view, const glm::mat4& proj,
                   const CameraView& camera);
  void DrawInstances(const Image* texture, SpriteBlend blend, float cutout, bool softSpot);
  void CountDrawn(const std::string* name);

  GpuCache& cache_;
  LitProgram mesh_, lean_, leanCoarse_, leanCutout_, leanCutoutClear_, terrain_, terrainPlain_,
      water_;
  GLuint skyProgram_ = 0, skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
  GLsizei skyIndexCount_ = 0;
  FrameUniforms skyUniforms_;
  // The frame's items that passed the culling, by pass, each opaque pass nearest first (what is
  // hidden behind a drawn surface costs no shading), the full one in the frame's order.
  struct Ordered {
    Pass pass;
    float key;
    uint32_t item;
  };
  std::vector<Ordered> order_;
  GLuint spriteProgram_ = 0;
  FrameUniforms spriteUniforms_;
  GLuint spriteVao_ = 0, cornerVbo_ = 0, instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<Instance> instances_;

  RenderQuality quality_;
  LevelCosts costs_ = LevelCosts::Of(0);
  FrameStats stats_;
  std::vector<DrawnCount> drawn_;
  SkinnedPass skinned_;
  ShadowPass shadows_;
  ShadowUniforms shadowUniforms_;
  FramePhases* phases_ = nullptr;
};

}  // namespace platform
