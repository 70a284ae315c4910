#include "content/textures/RoomTextures.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include <glm/vec4.hpp>

#include "content/meshes/SeededRandom.h"
#include "content/textures/ImageFill.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {
constexpr int kSize = 128;
constexpr int kNightWidth = 480, kNightHeight = 270;
constexpr uint32_t kStarSeed = 7;

// A star's light at (x, y) in pixels: one in some cells of a grid, a small soft dot.
float StarAt(float x, float y) {
  constexpr float kCell = 18.0f;
  int cx = static_cast<int>(x / kCell), cy = static_cast<int>(y / kCell);
  if (Noise::Hash01(kStarSeed, cx, cy, 0) > 0.22f) return 0.0f;
  float sx = (cx + 0.15f + 0.7f * Noise::Hash01(kStarSeed, cx, cy, 1)) * kCell;
  float sy = (cy + 0.15f + 0.7f * Noise::Hash01(kStarSeed, cx, cy, 2)) * kCell;
  float size = 0.7f + 1.1f * Noise::Hash01(kStarSeed, cx, cy, 3);
  float d = std::hypot(x - sx, y - sy) / size;
  return std::clamp(1.2f - d, 0.0f, 1.0f);
}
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

platform::Image RoomTextures::NightVignette() {
  const glm::vec4 sky(0.02f, 0.035f, 0.12f, 1.0f);
  const glm::vec4 light(0.93f, 0.95f, 1.0f, 1.0f);
  // Between the HUD's bars and its quest panel.
  const glm::vec2 moon(0.6f * kNightWidth, 0.09f * kNightHeight);
  return FillImage("sleep_night", kNightWidth, kNightHeight, [&](float u, float v) {
    float x = u * kNightWidth, y = v * kNightHeight;
    // Distance from the middle, the screen's width counted as its height's 16/9.
    float dx = (u - 0.5f) * 1.78f, dy = v - 0.5f;
    float edge = std::sqrt(dx * dx + dy * dy) / 0.9f;
    float alpha = 0.46f + 0.5f * SmoothStep(0.3f, 1.05f, edge);
    glm::vec4 c = sky;
    // The stars show where the night is deep: across the top and round the edges.
    float deep = std::max(SmoothStep(0.3f, 0.08f, v), SmoothStep(0.85f, 1.05f, edge));
    float star = StarAt(x, y) * deep;
    // The crescent: a disc with a smaller one taken out of its side.
    float inDisc = std::clamp(9.0f - std::hypot(x - moon.x, y - moon.y), 0.0f, 1.0f);
    float bite = std::clamp(8.0f - std::hypot(x - moon.x - 4.5f, y - moon.y - 2.0f), 0.0f, 1.0f);
    float crescent = inDisc * (1.0f - bite);
    float glow = std::max(star, crescent);
    c = Mix(c, light, glow);
    return glm::vec4(glm::vec3(c), std::max(alpha, glow));
  });
}

}  // namespace acorn
