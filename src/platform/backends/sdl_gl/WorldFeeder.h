#pragma once

#include <memory>
#include <vector>

#include "platform/backends/sdl_gl/CanvasPainter.h"
#include "platform/backends/sdl_gl/FrameFeeder.h"

namespace platform {

class Material;
class MeshRenderer;
class RenderSystem;
class SkinnedMeshRenderer;

// Reads the game's render model each frame: the main camera, the sun and the scene settings,
// the switched-on mesh renderers in their queue order, particle systems and halos. Before a
// scene has a camera the screen is plain dark. The game's canvas, once given, is drawn over
// either.
class WorldFeeder : public FrameFeeder {
 public:
  // The canvas to draw (sized to the window and updated each frame) and the sprites its images
  // name; both must outlive the feeder. Null draws no widgets.
  void SetCanvas(ui::Canvas* canvas, const SpriteRegistry* sprites);

  void Fill(World& world, int width, int height, FramePicture& picture, UiRenderer* text) override;
  void Presented(World& world, const std::vector<DrawnCount>& drawn) override;

  static MaterialParams ParamsOf(const Material& material);
  static constexpr glm::vec4 kNoCameraColor{0.03f, 0.04f, 0.06f, 1.0f};

 private:
  static RenderSystem* Find(World& world);
  void FillScene(RenderSystem& system, FramePicture& picture);
  void SortQueue(const RenderSystem& system);
  static void FillSkinned(const SkinnedMeshRenderer& renderer, RenderFrame& frame);

  ui::Canvas* canvas_ = nullptr;
  std::unique_ptr<CanvasPainter> painter_;
  // kept from frame to frame so a frame allocates nothing once warm
  std::vector<const MeshRenderer*> queue_;
  const RenderSystem* queueSystem_ = nullptr;
  uint64_t queueVersion_ = 0;
  std::vector<std::vector<glm::vec2>> particleSizes_;
};

}  // namespace platform
