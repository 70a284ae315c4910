/*
 * Camera and culling arithmetic for a left-handed view that looks along +z, with OpenGL's clip
 * range. ViewMatrix and ProjectionMatrix take a point to clip space, and WorldToScreen carries it
 * on to pixels. For culling, BoundingSphere wraps a mesh in its own space, TransformSphere moves
 * that sphere by a model matrix, and SphereVisible tests a sphere against a frustum and a distance
 * such as EffectiveCullDistance gives. The functions keep no state.
 */
#include "platform/backends/sdl_gl/CameraMath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

glm::mat4 ViewMatrix(const CameraView& camera) {
  glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
  glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
  return glm::lookAtLH(camera.position, camera.position + forward, up);
}

glm::mat4 ProjectionMatrix(const CameraView& camera, float aspect) {
  // NO means clip depth runs from -w to w, which the near plane in SphereVisible depends on. The
  // floor on the aspect avoids dividing by zero when the width is 0.
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfViewY), std::max(aspect, 1e-4f),
                               camera.nearClip, camera.farClip);
}

glm::vec3 WorldToScreen(const CameraView& camera, int width, int height, const glm::vec3& point) {
  glm::vec4 eye = ViewMatrix(camera) * glm::vec4(point, 1.0f);
  float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
  glm::vec4 clip = ProjectionMatrix(camera, aspect) * eye;
  // Here w equals the depth eye.z, so a point level with the camera can't be divided. Behind the
  // camera the depth is negative and x and y come out mirrored, so callers must check z.
  if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, eye.z};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Pixel y grows downwards: at 1920x1080, ndc (0, 0) gives (960, 540) and ndc y = 1 gives the top
  // row, 0.
  return {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height, eye.z};
}

// Scenery ignores its item distance and is capped by the view: 200 against a view of 500 gives
// 200. Other items use their own distance, even beyond the view, or the view when it is 0.
float EffectiveCullDistance(const CameraView& camera, float itemDistance, bool scenery) {
  float view = camera.viewDistance > 0.0f ? camera.viewDistance : camera.farClip;
  if (scenery && camera.sceneryDistance > 0.0f) return std::min(camera.sceneryDistance, view);
  return itemDistance > 0.0f ? itemDistance : view;
}

// Centres on the bounding box, then reaches to the farthest vertex, which is often tighter than
// the box's corner. An empty mesh gives a default Sphere.
Sphere BoundingSphere(const MeshData& mesh) {
  if (mesh.positions.empty()) return {};
  glm::vec3 lo = mesh.positions[0], hi = mesh.positions[0];
  for (const glm::vec3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Sphere s{(lo + hi) * 0.5f, 0.0f};
  for (const glm::vec3& p : mesh.positions)
    s.radius = std::max(s.radius, glm::length(p - s.center));
  return s;
}

Sphere TransformSphere(const Sphere& local, const glm::mat4& model) {
  glm::vec3 center = glm::vec3(model * glm::vec4(local.center, 1.0f));
  // The longest axis keeps the sphere enclosing under uneven scale: radius 2 scaled by (1, 3, 2)
  // becomes 6.
  float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                          glm::length(glm::vec3(model[2]))});
  return {center, local.radius * scale};
}

bool SphereVisible(const glm::mat4& vp, const glm::vec3& eye, const Sphere& sphere,
                   float maxDistance) {
  // Measured to the near side of the sphere: a centre 110 away with radius 15 is 95 away and
  // passes a limit of 100.
  if (glm::length(sphere.center - eye) - sphere.radius > maxDistance) return false;
  // The six frustum planes from the rows of the view-projection matrix.
  glm::vec4 rows[4] = {glm::vec4(vp[0][0], vp[1][0], vp[2][0], vp[3][0]),
                       glm::vec4(vp[0][1], vp[1][1], vp[2][1], vp[3][1]),
                       glm::vec4(vp[0][2], vp[1][2], vp[2][2], vp[3][2]),
                       glm::vec4(vp[0][3], vp[1][3], vp[2][3], vp[3][3])};
  glm::vec4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                         rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  for (const glm::vec4& plane : planes) {
    float len = glm::length(glm::vec3(plane));
    if (len <= 0.0f) continue;
    // The planes point inwards and are not normalised, hence the division. Only a sphere wholly
    // behind one plane is rejected, so one just outside a corner may still pass.
    if ((glm::dot(glm::vec3(plane), sphere.center) + plane.w) / len < -sphere.radius) return false;
  }
  return true;
}

}  // namespace platform
