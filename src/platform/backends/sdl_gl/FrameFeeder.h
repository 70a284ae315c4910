#pragma once

#include <memory>

#include "platform/backends/sdl_gl/RenderTypes.h"
#include "platform/backends/sdl_gl/UiDrawList.h"

namespace platform {

class TestScene;
class UiRenderer;
class World;

// Everything one frame shows: the scene, its camera and quality, and the 2D pass over it.
struct FramePicture {
  RenderFrame frame;
  CameraView camera;
  RenderQuality quality;
  UiDrawList ui;
};

// Fills the picture of each frame from the world (its arrays are emptied before each call).
// `text` lays out lines with the window's glyph atlas; it is null where no text can be drawn.
// WorldFeeder reads the game's render model; the engine's own window tests use the test scene.
class FrameFeeder {
 public:
  virtual ~FrameFeeder() = default;
  virtual void Fill(World& world, int width, int height, FramePicture& picture,
                    UiRenderer* text) = 0;
  // The frame was drawn and presented; `drawn` lists its named meshes after culling.
  virtual void Presented(World& world, const std::vector<DrawnCount>& drawn) {
    (void)world;
    (void)drawn;
  }
};

// The window's stand-in picture: the test scene and a line of text in each language.
class TestSceneFeeder : public FrameFeeder {
 public:
  TestSceneFeeder();
  ~TestSceneFeeder() override;
  void Fill(World& world, int width, int height, FramePicture& picture, UiRenderer* text) override;

 private:
  std::unique_ptr<TestScene> scene_;
};

}  // namespace platform
