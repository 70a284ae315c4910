#include "content/textures/RoomTextures.h"

#include <cmath>

#include <glm/vec4.hpp>

#include "content/meshes/SeededRandom.h"
#include "content/textures/ImageFill.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {
constexpr int kSize = 128;
}  // namespace

platform::Image RoomTextures::Wood(uint32_t seed) {
  auto s = static_cast<uint32_t>(MixSeed(seed, 260));
  return FillImage("hollow_wood", kSize, kSize, [&](float u, float v) {
    // Fibres: fine across, long up the picture, swaying a little as a trunk's grain does.
    float sway = Noise::Fbm(s + 1, u * 3.0f, v * 2.0f, 2, 3, 2) * 0.35f;
    float fibre = Noise::Fbm(s, (u + sway) * 28.0f, v * 3.0f, 3, 28, 3);
    float fine = Noise::Value(s + 2, u * 64.0f, v * 6.0f, 64, 6);
    // Broad bands of lighter and darker wood, and the odd streak of rot.
    float band = Noise::Fbm(s + 3, (u + sway) * 5.0f, v * 1.0f, 2, 5, 1);
    float rot = SmoothStep(0.66f, 0.8f, Noise::Fbm(s + 4, (u + sway) * 7.0f, v * 2.0f, 3, 7, 2));
    glm::vec4 pale(0.84f, 0.68f, 0.5f, 1.0f), dark(0.58f, 0.43f, 0.3f, 1.0f);
    glm::vec4 c = Mix(dark, pale, band * 0.7f + fibre * 0.5f - 0.1f);
    c = Mix(c, glm::vec4(0.48f, 0.34f, 0.23f, 1.0f), rot * 0.5f);
    float shade = 0.86f + 0.2f * fine - 0.16f * SmoothStep(0.35f, 0.15f, fibre);
    return glm::vec4(glm::vec3(c) * shade, 1.0f);
  });
}

}  // namespace acorn
