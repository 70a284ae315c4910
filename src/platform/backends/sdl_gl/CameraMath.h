#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/backends/sdl_gl/RenderTypes.h"

namespace platform {

// Left-handed view and projection (+x right, +y up, +z into the screen), depth -1..1 as GL
// wants it. A world seen through them is not mirrored.
glm::mat4 ViewMatrix(const CameraView& camera);
glm::mat4 ProjectionMatrix(const CameraView& camera, float aspect);

// Window pixels of a world point: x from the left, y from the top, z the distance in front of
// the camera (negative behind it).
glm::vec3 WorldToScreen(const CameraView& camera, int width, int height, const glm::vec3& point);

// The distance an item may be drawn to: scenery to the camera's scenery distance, anything else
// to its own distance or, without one, as far as the view reaches. The view-distance setting
// moves only the scenery distance, so it never cuts the ground, the houses or the animals.
float EffectiveCullDistance(const CameraView& camera, float itemDistance, bool scenery);

// A bounding sphere in local space, and its world form under a model matrix.
struct Sphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};
Sphere BoundingSphere(const MeshData& mesh);
Sphere TransformSphere(const Sphere& local, const glm::mat4& model);

// Whether a world sphere may be seen: inside the frustum and within the distance.
bool SphereVisible(const glm::mat4& viewProjection, const glm::vec3& eye, const Sphere& sphere,
                   float maxDistance);

}  // namespace platform
