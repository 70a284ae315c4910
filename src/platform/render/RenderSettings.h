#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Texture.h"

namespace platform {

// Scene-wide look and quality, read by the renderer every frame.
struct RenderSettings {
  // fog (linear between the start and end distances)
  bool fog = true;
  glm::vec4 fogColor{0.62f, 0.72f, 0.78f, 1.0f};
  float fogStartDistance = 30.0f;
  float fogEndDistance = 120.0f;
  // lighting (linear light, see the renderer's Environment): from the sky above and the ground
  // below (a negative ground light: the same as the sky's)
  glm::vec4 ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
  glm::vec4 groundLight{-1.0f};
  // the sky: the fog's colour at the horizon to skyColor overhead, clouds from the texture's alpha
  bool sky = false;
  glm::vec4 skyColor{0.35f, 0.55f, 0.85f, 1.0f};
  TextureRef clouds;
  // quality
  float lodBias = 1.0f;         // > 1 keeps detailed meshes farther away
  int masterTextureLimit = 0;   // 0 full size, 1 half, 2 quarter ... (world textures only)
  float viewDistance = 200.0f;  // nothing farther is drawn
  // Scenery (renderers marked `scenery`: trees, rocks) is drawn no farther than this; 0 as far
  // as the view. The view-distance setting moves it together with the fog's end.
  float sceneryDistance = 0.0f;
  int graphicsLevel = 0;  // 0 the finest: the cost of shadows and effects, see LevelCosts
};

// The drawable surface as the backend reports it.
struct Screen {
  enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown };
  int width = 1280;
  int height = 720;
  Orientation orientation = Orientation::LandscapeLeft;
  float dpi = 96.0f;
};

}  // namespace platform
