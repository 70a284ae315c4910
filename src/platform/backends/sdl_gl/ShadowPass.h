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
  // into it too) and binds it for the receivers, or gathers the contact shadows. The map is drawn
  // every other frame: in between the last one is read through the matrix it was drawn with, so
  // a shadow is at most a frame old and never out of its place; it is drawn at once when the
  // area has moved beyond a step, the sun has turned or the level's costs have changed.
  ShadowUniforms Make(const RenderFrame& frame, const CameraView& camera, const LevelCosts& costs,
                      GpuCache& cache, FrameStats& stats);
  // The contact shadows gathered by Make, over what is drawn so far.
  void DrawContact(const glm::mat4& viewProj);
  // The last frame's area (for tests and the bench's notes).
  const ShadowArea& area() const { return area_; }
  // The casters in the map the receivers read (at Contact: the discs).
  int castersDrawn() const { return castersDrawn_; }
  // Whether the last Make drew the map (false: it kept the one before).
  bool mapDrawn() const { return mapDrawn_; }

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
  bool MapStillServes(const ShadowArea& fresh, const glm::vec3& sun, const LevelCosts& costs) const;

  ShadowArea area_;
  glm::mat4 sunView_{1.0f};
  int castersDrawn_ = 0;
  // The map in the texture: what it was drawn for, and how many frames ago.
  bool mapValid_ = false, mapDrawn_ = false;
  int mapAge_ = 0;
  glm::vec3 mapSun_{0.0f};
  LevelCosts mapCosts_;
  ShadowUniforms mapUniforms_;
};

}  // namespace platform
