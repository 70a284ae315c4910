#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace platform {

// The sun: parallel light along its object's forward axis. Ambient light is a scene setting
// (RenderSettings::ambientLight).
class Light : public Drawn<Light> {
 public:
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;

  // The direction the light travels, in world space.
  glm::vec3 direction() const { return transform().forward(); }
};

// A warm lamp of a place (the inside of a hollow): light that fades to nothing at `range`. The
// renderer lights with the one nearest the camera that reaches it.
class PointLight : public Drawn<PointLight> {
 public:
  glm::vec4 color{1.0f, 0.75f, 0.45f, 1.0f};
  float intensity = 1.0f;
  float range = 4.0f;
};

// A soft glow drawn as a camera-facing disc at its object's position.
class Halo : public Drawn<Halo> {
 public:
  glm::vec4 color{1.0f, 0.9f, 0.5f, 1.0f};
  float size = 1.0f;  // radius in world units
};

}  // namespace platform
