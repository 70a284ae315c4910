#pragma once

#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/RenderTypes.h"
#include "platform/backends/sdl_gl/ShaderLibrary.h"

namespace platform {

// The ground the shadows cover: a disc round a point ahead of the camera (the player stands a few
// metres ahead of it), seen by the sun through an orthographic box whose middle moves in whole
// texels, so a walk does not make the shadows' edges crawl.
struct ShadowArea {
  glm::vec3 centre{0.0f};
  float radius = 1.0f;
  glm::mat4 sunViewProj{1.0f};  // world to the box's clip space (-1..1 on every axis)
};
ShadowArea FitShadowArea(const CameraView& camera, const glm::vec3& sunDirection, float reach,
                         int mapSize);

// Makes the frame's shadows: at ShadowKind::Map the casters' depths seen from the sun, before the
// frame is drawn, which the receivers read through the shared shader code; at ShadowKind::Contact
// a soft dark disc at the foot of each caster that stands on something, laid over the ground once
// it is drawn (the cheapest shadow: the ground's pixels read nothing more).
class ShadowPass {
 public:
  ShadowPass() = default;
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  bool Init(GlApi api, std::string* error);
  // Draws the shadow map of the frame's casters round the camera (a caster outside the view casts
  // into it too) and binds it for the receivers, or gathers the contact shadows.
  ShadowUniforms Make(const RenderFrame& frame, const CameraView& camera, const LevelCosts& costs,
                      GpuCache& cache, FrameStats& stats);
  // The contact shadows gathered by Make, over what is drawn so far.
  void DrawContact(const glm::mat4& viewProj);
  // The last frame's area (for tests and the bench's notes).
  const ShadowArea& area() const { return area_; }
  int castersDrawn() const { return castersDrawn_; }

 private:
  struct Blob {
    glm::vec4 place;  // x, z, radius, the foot's height
    float strength;
  };
  void EnsureMap(int size);
  void DrawMap(const RenderFrame& frame, const LevelCosts& costs, GpuCache& cache,
               FrameStats& stats);
  void CollectBlobs(const RenderFrame& frame, GpuCache& cache);
  bool Reaches(const Sphere& world) const;

  GLuint depthProgram_ = 0, depthCutoutProgram_ = 0, depthSkinnedProgram_ = 0, contactProgram_ = 0;
  GLuint mapFbo_ = 0, mapTexture_ = 0;
  int mapSize_ = 0;
  GLuint blobVao_ = 0, cornerVbo_ = 0, blobVbo_ = 0;
  size_t blobCapacity_ = 0;
  std::vector<Blob> blobs_;
  ShadowArea area_;
  glm::mat4 sunView_{1.0f};
  int castersDrawn_ = 0;
};

}  // namespace platform
