#include "content/textures/NatureTextures.h"

#include <cmath>

#include "content/meshes/SeededRandom.h"
#include "content/textures/ImageFill.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {

constexpr int kSize = 128;

uint32_t Salted(uint32_t seed, uint64_t salt) {
  return static_cast<uint32_t>(MixSeed(seed, salt));
}

glm::vec4 Rgb(float r, float g, float b) {
  return {r, g, b, 1.0f};
}

// One leaf in a cell: an ellipse turned by a random angle, returning coverage and vein shade.
struct LeafHit {
  float coverage = 0.0f;
  float shade = 1.0f;
};

LeafHit Leaf(uint32_t seed, float x, float y, int period) {
  LeafHit best;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int cx = ix + dx, cy = iy + dy;
      int wx = ((cx % period) + period) % period, wy = ((cy % period) + period) % period;
      for (int k = 0; k < 2; ++k) {
        float px = cx + Noise::Hash01(seed, wx, wy, 3 * k + 1);
        float py = cy + Noise::Hash01(seed, wx, wy, 3 * k + 2);
        float angle = Noise::Hash01(seed, wx, wy, 3 * k + 3) * 6.2832f;
        float ca = std::cos(angle), sa = std::sin(angle);
        float lx = (x - px) * ca + (y - py) * sa, ly = -(x - px) * sa + (y - py) * ca;
        float d = std::hypot(lx / 0.55f, ly / 0.26f);
        float coverage = std::clamp((1.0f - d) * 10.0f, 0.0f, 1.0f);
        if (coverage > best.coverage) {
          float vein = std::abs(ly) < 0.025f ? 0.8f : 1.0f;
          best = {coverage, vein * (0.75f + 0.35f * Noise::Hash01(seed, wx, wy, 9 + k))};
        }
      }
    }
  }
  return best;
}

}  // namespace

platform::Image NatureTextures::Bark(uint32_t seed) {
  uint32_t s = Salted(seed, 200);
  return FillImage("bark", kSize, kSize, [&](float u, float v) {
    float ridges = Noise::Fbm(s, u * 10.0f, v * 2.0f, 3, 10, 2);
    float crack = SmoothStep(0.0f, 0.12f, std::abs(ridges - 0.5f));
    float grain = Noise::Value(s + 1, u * 40.0f, v * 6.0f, 40, 6);
    glm::vec4 c = Mix(Rgb(0.22f, 0.15f, 0.1f), Rgb(0.52f, 0.38f, 0.26f), crack);
    return Mix(c, Rgb(0.6f, 0.47f, 0.34f), grain * 0.3f * crack);
  });
}

platform::Image NatureTextures::Leaves(uint32_t seed) {
  uint32_t s = Salted(seed, 201);
  return FillImage("leaves", kSize, kSize, [&](float u, float v) {
    LeafHit hit = Leaf(s, u * 6.0f, v * 6.0f, 6);
    glm::vec4 c = Mix(Rgb(0.16f, 0.4f, 0.12f), Rgb(0.42f, 0.66f, 0.2f),
                      Noise::Fbm(s + 2, u * 4.0f, v * 4.0f, 2, 4));
    return glm::vec4(glm::vec3(c) * hit.shade, hit.coverage);
  });
}

platform::Image NatureTextures::GroundSummer(uint32_t seed) {
  uint32_t s = Salted(seed, 202);
  return FillImage("ground_summer", kSize, kSize, [&](float u, float v) {
    float patches = Noise::Fbm(s, u * 4.0f, v * 4.0f, 3, 4);
    float blades = Noise::Value(s + 1, u * 64.0f, v * 64.0f, 64);
    glm::vec4 grass = Mix(Rgb(0.3f, 0.5f, 0.18f), Rgb(0.5f, 0.7f, 0.28f), blades);
    glm::vec4 earth = Mix(Rgb(0.38f, 0.28f, 0.18f), Rgb(0.5f, 0.4f, 0.28f), blades);
    return Mix(grass, earth, SmoothStep(0.6f, 0.7f, patches));
  });
}

platform::Image NatureTextures::GroundSnow(uint32_t seed) {
  uint32_t s = Salted(seed, 203);
  return FillImage("ground_snow", kSize, kSize, [&](float u, float v) {
    float drift = Noise::Fbm(s, u * 4.0f, v * 4.0f, 3, 4);
    float bare = SmoothStep(0.72f, 0.78f, drift);
    glm::vec4 snow = Mix(Rgb(0.82f, 0.87f, 0.95f), Rgb(0.97f, 0.98f, 1.0f), drift);
    return Mix(snow, Rgb(0.4f, 0.34f, 0.28f), bare * 0.8f);
  });
}

platform::Image NatureTextures::Snow(uint32_t seed) {
  uint32_t s = Salted(seed, 204);
  return FillImage("snow", kSize, kSize, [&](float u, float v) {
    float soft = Noise::Fbm(s, u * 6.0f, v * 6.0f, 3, 6);
    bool sparkle =
        Noise::Hash01(s, static_cast<int>(u * kSize), static_cast<int>(v * kSize)) > 0.985f;
    glm::vec4 c = Mix(Rgb(0.85f, 0.9f, 0.98f), Rgb(1.0f, 1.0f, 1.0f), soft);
    return sparkle ? Rgb(1.0f, 1.0f, 1.0f) : c;
  });
}

platform::Image NatureTextures::FoodHeap(uint32_t seed) {
  uint32_t s = Salted(seed, 205);
  const glm::vec4 foods[] = {Rgb(0.66f, 0.45f, 0.2f), Rgb(0.72f, 0.12f, 0.22f),
                             Rgb(0.8f, 0.66f, 0.45f), Rgb(0.5f, 0.32f, 0.16f)};
  return FillImage("food_heap", kSize, kSize, [&](float u, float v) {
    float x = u * 8.0f, y = v * 8.0f;
    float d = Noise::Cells(s, x, y, 8);
    // The colour belongs to the nearest cell point; hash that cell to pick a food.
    int best = 0;
    float bestDistance = 10.0f;
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int wx = ((ix + dx) % 8 + 8) % 8, wy = ((iy + dy) % 8 + 8) % 8;
        float px = ix + dx + Noise::Hash01(s, wx, wy, 1),
              py = iy + dy + Noise::Hash01(s, wx, wy, 2);
        float dist = std::hypot(px - x, py - y);
        if (dist < bestDistance) {
          bestDistance = dist;
          best = static_cast<int>(Noise::Hash01(s, wx, wy, 5) * 4.0f) % 4;
        }
      }
    }
    float bump = 1.15f - d * 0.9f;  // round pieces: bright middles, dark gaps
    return glm::vec4(glm::vec3(foods[best]) * bump, 1.0f);
  });
}

}  // namespace acorn
