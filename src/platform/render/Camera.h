#pragma once

#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderSystem.h"

namespace platform {

class World;

// A perspective view along its object's +z with +y up (left-handed, like the game's data).
// Screen coordinates are pixels from the bottom-left corner.
class Camera : public Drawn<Camera> {
 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";
  // The main camera of the world (see RenderSystem::mainCamera), or null.
  static Camera* main(World& world);

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.5f, 0.7f, 0.9f, 1.0f};
  int depth = 0;                   // cameras draw from low to high depth
  glm::vec4 viewport{0, 0, 1, 1};  // x, y, width, height as fractions of the screen

  // World to view: view space has +z forward, +y up, +x right.
  glm::mat4 ViewMatrix() const;
  // View to OpenGL clip space (depth -1 .. 1).
  glm::mat4 ProjectionMatrix(float aspect) const;

  // x, y in pixels; z is the distance in front of the camera along its forward axis (negative
  // behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;  // the world's screen size
  // The ray from the camera through a pixel: origin on the near plane, unit direction.
  void ScreenPointToRay(const glm::vec2& pixel, int screenWidth, int screenHeight,
                        glm::vec3& origin, glm::vec3& direction) const;
};

}  // namespace platform
