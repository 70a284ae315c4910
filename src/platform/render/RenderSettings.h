#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// Scene-wide look and quality, read by the renderer every frame.
struct RenderSettings {
  // fog (linear between the start and end distances)
  bool fog = true;
  glm::vec4 fogColor{0.62f, 0.72f, 0.78f, 1.0f};
  float fogStartDistance = 30.0f;
  float fogEndDistance = 120.0f;
  // lighting
  glm::vec4 ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
  // quality
  float lodBias = 1.0f;         // > 1 keeps detailed meshes farther away
  int masterTextureLimit = 0;   // 0 full size, 1 half, 2 quarter ... (world textures only)
  float viewDistance = 200.0f;  // nothing farther is drawn
  // Scenery (renderers marked `scenery`: trees, rocks) is drawn no farther than this; 0 as far
  // as the view. The view-distance setting moves it together with the fog's end.
  float sceneryDistance = 0.0f;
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
