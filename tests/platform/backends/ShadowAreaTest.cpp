#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/backends/sdl_gl/CameraMath.h"
#include "platform/backends/sdl_gl/ShadowPass.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

CameraView Looking(const glm::vec3& eye, const glm::vec3& target) {
  CameraView c;
  c.position = eye;
  c.rotation = LookRotation(target - eye);
  return c;
}

glm::vec3 InMap(const ShadowArea& a, const glm::vec3& world) {
  glm::vec4 clip = a.sunViewProj * glm::vec4(world, 1.0f);
  return glm::vec3(clip) / clip.w;
}

}  // namespace

// The follow camera 2.5 m behind and above the squirrel, walking about the forest and turning: the
// squirrel (and the ground round it) stays well inside the shadows' map, the area moves with the
// camera and lies mostly ahead of it.
TEST(ShadowArea, FollowsThePlayerWhereverTheCameraGoes) {
  const glm::vec3 sun = glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f));
  struct Case {
    glm::vec3 player;
    float heading;  // degrees round y
    float height;   // of the camera over the player
  };
  for (const Case& c : {Case{{0, 0, 0}, 0}, Case{{90, 3, -60}, 135}, Case{{-110, -2, 100}, 270},
                        Case{{40, 25, 40}, 60, 4.0f}}) {
    float h = glm::radians(c.heading);
    glm::vec3 ahead(std::sin(h), 0.0f, std::cos(h));
    float rise = c.height > 0.0f ? c.height : 1.2f;
    CameraView camera = Looking(c.player - ahead * 2.5f + glm::vec3(0, rise, 0), c.player);
    ShadowArea area = FitShadowArea(camera, sun, 40.0f, 1024);
    for (glm::vec3 spot :
         {c.player, c.player + ahead * 15.0f, c.player + glm::vec3(ahead.z, 0, -ahead.x) * 5.0f}) {
      glm::vec3 m = InMap(area, spot);
      EXPECT_LT(std::abs(m.x), 0.9f) << "heading " << c.heading;
      EXPECT_LT(std::abs(m.y), 0.9f) << "heading " << c.heading;
      EXPECT_GT(m.z, -1.0f);
      EXPECT_LT(m.z, 1.0f);
    }
    glm::vec2 centre(area.centre.x, area.centre.z), player(c.player.x, c.player.z);
    EXPECT_LT(glm::length(centre - player), area.radius) << "the area lost the player";
    EXPECT_GT(glm::dot(centre - glm::vec2(camera.position.x, camera.position.z),
                       glm::vec2(ahead.x, ahead.z)),
              0.0f)
        << "the area lies behind the camera";
  }
}

// A small step of the camera moves the map by whole texels: a fixed point of the world keeps its
// place inside its texel, so the shadows' edges do not crawl while walking.
TEST(ShadowArea, MovesByWholeTexels) {
  const glm::vec3 sun = glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f));
  const int size = 512;
  const glm::vec3 fixed(3.3f, 0.0f, 7.1f);
  auto texelPlace = [&](float step) {
    CameraView camera = Looking({step, 2.0f, -3.0f + step * 0.7f}, {step, 0.0f, step * 0.7f});
    glm::vec3 m = InMap(FitShadowArea(camera, sun, 40.0f, size), fixed);
    glm::vec2 texels = (glm::vec2(m) * 0.5f + 0.5f) * static_cast<float>(size);
    return texels - glm::floor(texels);
  };
  glm::vec2 first = texelPlace(0.0f);
  for (float step : {0.013f, 0.31f, 1.7f, 4.02f}) {
    glm::vec2 now = texelPlace(step);
    glm::vec2 d = glm::abs(now - first);
    d = glm::min(d, glm::vec2(1.0f) - d);
    EXPECT_LT(d.x, 0.02f) << "step " << step;
    EXPECT_LT(d.y, 0.02f) << "step " << step;
  }
}
