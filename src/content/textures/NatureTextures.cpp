#include "content/textures/NatureTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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

// Round pieces of food on a wrapping grid: the nearest piece's colour and how far from its
// middle the point lies.
class FoodField {
 public:
  FoodField(uint32_t seed, int period) : period_(period) {
    for (int y = 0; y < period; ++y) {
      for (int x = 0; x < period; ++x) {
        pieces_.push_back({Noise::Hash01(seed, x, y, 1), Noise::Hash01(seed, x, y, 2),
                           static_cast<int>(Noise::Hash01(seed, x, y, 5) * 4.0f) % 4});
      }
    }
  }

  // Returns the food kind (0..3) and writes the distance to the piece's middle.
  int At(float x, float y, float& distance) const {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    int kind = 0;
    distance = 10.0f;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int cx = ix + dx, cy = iy + dy;
        const Piece& piece = pieces_[static_cast<size_t>(Wrap(cy)) * period_ + Wrap(cx)];
        float d = std::hypot(cx + piece.x - x, cy + piece.y - y);
        if (d >= distance) continue;
        distance = d;
        kind = piece.kind;
      }
    }
    return kind;
  }

 private:
  struct Piece {
    float x, y;
    int kind;
  };
  int Wrap(int v) const { return ((v % period_) + period_) % period_; }

  int period_;
  std::vector<Piece> pieces_;
};

}  // namespace

// Ridged bark: plates between deep furrows, each plate lit on its left edge and shaded on its
// right, as a low sun across the trunk would, so the bark shows relief under a flat light too.
platform::Image NatureTextures::Bark(uint32_t seed) {
  uint32_t s = Salted(seed, 200);
  auto ridge = [&](float u, float v) {
    float warp = Noise::Fbm(s + 2, u * 4.0f, v * 2.0f, 2, 4, 2) * 0.6f;
    float ridges = Noise::Fbm(s, u * 10.0f + warp, v * 2.0f, 3, 10, 2);
    return SmoothStep(0.0f, 0.1f, std::abs(ridges - 0.5f));
  };
  return FillImage("bark", kSize, kSize, [&](float u, float v) {
    float here = ridge(u, v);
    float step = 1.5f / kSize;
    float slope = ridge(u + step, v) - ridge(u - step, v);
    float grain = Noise::Value(s + 1, u * 32.0f, v * 8.0f, 32, 8);
    float moss = SmoothStep(0.62f, 0.8f, Noise::Fbm(s + 3, u * 3.0f, v * 3.0f, 3, 3));
    glm::vec4 plate = Mix(Rgb(0.42f, 0.33f, 0.24f), Rgb(0.62f, 0.52f, 0.4f), grain);
    glm::vec4 c = Mix(Rgb(0.16f, 0.11f, 0.08f), plate, here);
    c = Mix(c, Rgb(0.3f, 0.4f, 0.16f), moss * here * 0.6f);
    float lit = std::clamp(1.0f - slope * 2.2f, 0.55f, 1.35f);
    return glm::vec4(glm::vec3(c) * lit, 1.0f);
  });
}

// A spray of leaves for one card of a crown: pointed leaves round a twig, thick in the middle
// and thinning to a ragged edge, clear at the card's border so no square shows.
platform::Image NatureTextures::Leaves(uint32_t seed) {
  struct Leaf {
    glm::vec2 at, along;
    float length, width;
    glm::vec3 colour;
  };
  SeededRandom random(Salted(seed, 201));
  std::vector<Leaf> leaves;
  constexpr int kLeaves = 220;
  for (int i = 0; i < kLeaves; ++i) {
    float r = 0.08f + 0.32f * std::sqrt(random.Next01());
    float a = random.Range(0.0f, 6.2832f);
    glm::vec2 at = glm::vec2(0.5f) + r * glm::vec2(std::cos(a), std::sin(a));
    // Leaves point outwards from the twig in the middle, more or less.
    float turn = a + random.Range(-0.7f, 0.7f);
    float light = random.Range(0.0f, 1.0f);
    glm::vec3 colour =
        glm::mix(glm::vec3(0.14f, 0.33f, 0.09f), glm::vec3(0.40f, 0.60f, 0.16f), light);
    leaves.push_back({at,
                      {std::cos(turn), std::sin(turn)},
                      random.Range(0.045f, 0.065f),
                      random.Range(0.018f, 0.026f),
                      colour});
  }
  const glm::vec4 clear(0.2f, 0.35f, 0.12f, 0.0f);
  // The middle of the spray, thick with leaves behind the front ones. The crown's core is drawn
  // with it; it is faint enough that a crown the camera looks through drops it.
  const glm::vec4 middle(0.1f, 0.22f, 0.06f, 0.28f);
  // Twice the others' size: a card is a few metres across and seen from a branch.
  return FillImage("leaves", kSize * 2, kSize * 2, [&](float u, float v) {
    glm::vec2 p(u, v);
    float fromMiddle = glm::length(p - glm::vec2(0.5f));
    if (fromMiddle > 0.49f) return clear;
    if (fromMiddle < 0.05f) return middle;
    // The last leaf that covers the point is the one in front.
    for (int i = kLeaves - 1; i >= 0; --i) {
      const Leaf& leaf = leaves[static_cast<size_t>(i)];
      glm::vec2 d = p - leaf.at;
      if (std::abs(d.x) > leaf.length || std::abs(d.y) > leaf.length) continue;
      float x = glm::dot(d, leaf.along) / leaf.length;
      float y = (d.x * -leaf.along.y + d.y * leaf.along.x) / leaf.width;
      if (x < -1.0f || x > 1.0f) continue;
      float half = std::sin((x + 1.0f) * 1.5708f);  // pointed at both ends
      if (std::abs(y) > half) continue;
      float edge = 1.0f - 0.25f * SmoothStep(0.6f, 1.0f, std::abs(y) / std::max(half, 0.01f));
      float rib = std::abs(y) < 0.12f ? 0.8f : 1.0f;
      float inner = 0.6f + 0.4f * SmoothStep(0.05f, 0.4f, fromMiddle);
      float tip = 1.0f + 0.15f * x;
      return glm::vec4(leaf.colour * edge * rib * inner * tip, 1.0f);
    }
    if (fromMiddle < 0.16f) return middle;
    return clear;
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
  FoodField field(s, 8);
  return FillImage("food_heap", kSize, kSize, [&](float u, float v) {
    float distance = 0.0f;
    int kind = field.At(u * 8.0f, v * 8.0f, distance);
    float bump = 1.15f - distance * 0.9f;  // round pieces: bright middles, dark gaps
    return glm::vec4(glm::vec3(foods[kind]) * bump, 1.0f);
  });
}

}  // namespace acorn
