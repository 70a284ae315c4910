#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/backends/sdl_gl/RenderTypes.h"
#include "platform/backends/sdl_gl/UiDrawList.h"

namespace platform {

// A box centred on the origin, one colour per face in the order +x, -x, +y, -y, +z, -z, wound
// counter-clockwise seen from outside in the game's left-handed axes.
MeshData MakeBox(const glm::vec3& size, const glm::vec4 faceColors[6]);
// A square in the xz plane facing +y, uv 0..1 (tiles by the material).
MeshData MakeGround(float size);
// A square in the xy plane facing -z (towards a camera that looks along +z), uv 0..1.
MeshData MakeQuad(float width, float height);
// A checker picture of two colours.
Image MakeChecker(const char* name, int size, int cell, const glm::vec4& a, const glm::vec4& b);

// The window's own scene until the game's render model feeds it: a cube whose faces are told
// apart by colour (red +x, green -z, blue +y) on a checkered ground, a see-through crown
// texture, a few billboards, sparks and a glow, under a sun and fog.
class TestScene {
 public:
  TestScene();
  void Fill(float time, RenderFrame& frame, CameraView& camera);

  MeshData cube, ground, quad;
  Image checker, leaves;
  std::vector<glm::vec3> sparkPositions;
  std::vector<glm::vec4> sparkColors;
  std::vector<glm::vec2> sparkSizes;
};

}  // namespace platform
