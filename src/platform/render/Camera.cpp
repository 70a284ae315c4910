/*
 * Turns a camera's transform, field of view, clip planes and viewport into matrices, and maps
 * between world points and pixels. WorldToScreenPoint and ScreenPointToRay apply the field of view
 * themselves instead of using ProjectionMatrix, so a change to the projection has to be made in
 * all three. Nothing is cached: each call reads the current settings.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Camera* Camera::main(World& world) {
  return RenderSystem::Of(world).mainCamera();
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so a scaled object does not distort its view.
  glm::mat4 camera = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(camera);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth,
                                     int screenHeight) const {
  float w = viewport.z * static_cast<float>(screenWidth);
  float h = viewport.w * static_cast<float>(screenHeight);
  glm::vec3 v = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
  float f = 1.0f / std::tan(glm::radians(fieldOfView) * 0.5f);
  float aspect = h > 0.0f ? w / h : 1.0f;
  // Points exactly in the camera's plane have no projection; keep them finite.
  float z = std::abs(v.z) < 1e-6f ? 1e-6f : v.z;
  float ndcX = v.x * f / aspect / z;
  float ndcY = v.y * f / z;
  // With a full viewport on 800 x 600, a point straight ahead has ndc (0, 0) and lands on (400,
  // 300). Depth is the unadjusted v.z, so its sign still tells front from behind.
  return glm::vec3(viewport.x * screenWidth + (ndcX + 1.0f) * 0.5f * w,
                   viewport.y * screenHeight + (ndcY + 1.0f) * 0.5f * h, v.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const Screen& s = RenderSystem::Of(this->world()).screen;
  return WorldToScreenPoint(world, s.width, s.height);
}

void Camera::ScreenPointToRay(const glm::vec2& pixel, int screenWidth, int screenHeight,
                              glm::vec3& origin, glm::vec3& direction) const {
  float w = viewport.z * static_cast<float>(screenWidth);
  float h = viewport.w * static_cast<float>(screenHeight);
  float ndcX = (pixel.x - viewport.x * screenWidth) / w * 2.0f - 1.0f;
  float ndcY = (pixel.y - viewport.y * screenHeight) / h * 2.0f - 1.0f;
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  glm::vec3 local(ndcX * tanHalf * (w / h), ndcY * tanHalf, 1.0f);
  const Transform& t = transform();
  direction = glm::normalize(t.rotation() * local);
  // local.z is 1 before normalizing, so this scaling reaches the near plane for off-centre pixels
  // too.
  origin = t.position() + t.rotation() * (local * nearClipPlane);
}

}  // namespace platform
