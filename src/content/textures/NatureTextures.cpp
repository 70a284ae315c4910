#include "content/textures/NatureTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Leaves scattered over a wrapping grid of cells, two per cell, each an ellipse turned by a
// random angle. Drawn from a table made once so the per-pixel work is a few multiplications.
class LeafField {
 public:
  struct Hit {
    float coverage = 0.0f;
    float shade = 1.0f;
  };

  LeafField(uint32_t seed, int period) : period_(period) {
    leaves_.resize(static_cast<size_t>(period) * period * kPerCell);
    for (int y = 0; y < period; ++y) {
      for (int x = 0; x < period; ++x) {
        for (int k = 0; k < kPerCell; ++k) {
          float angle = Noise::Hash01(seed, x, y, 3 * k + 3) * 6.2832f;
          leaves_[Index(x, y) + k] = {
              Noise::Hash01(seed, x, y, 3 * k + 1), Noise::Hash01(seed, x, y, 3 * k + 2),
              std::cos(angle), std::sin(angle), 0.75f + 0.35f * Noise::Hash01(seed, x, y, 9 + k)};
        }
      }
    }
  }

  Hit At(float x, float y) const {
    Hit best;
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int cx = ix + dx, cy = iy + dy;
        size_t first = Index(Wrap(cx), Wrap(cy));
        for (int k = 0; k < kPerCell; ++k) {
          const Leaf& leaf = leaves_[first + k];
          float ox = x - (cx + leaf.x), oy = y - (cy + leaf.y);
          float lx = ox * leaf.cos + oy * leaf.sin, ly = -ox * leaf.sin + oy * leaf.cos;
          float d = std::hypot(lx / 0.55f, ly / 0.26f);
          float coverage = std::clamp((1.0f - d) * 10.0f, 0.0f, 1.0f);
          if (coverage <= best.coverage) continue;
          float vein = std::abs(ly) < 0.025f ? 0.8f : 1.0f;
          best = {coverage, vein * leaf.shade};
        }
      }
    }
    return best;
  }

 private:
  static constexpr int kPerCell = 2;
  struct Leaf {
    float x, y, cos, sin, shade;
  };
  int Wrap(int v) const { return ((v % period_) + period_) % period_; }
  size_t Index(int x, int y) const { return (static_cast<size_t>(y) * period_ + x) * kPerCell; }

  int period_;
  std::vector<Leaf> leaves_;
};

// Short strokes scattered over a wrapping grid of cells, each turned its own way with its own
// shade: grass blades seen from above. The brightest stroke under a point wins.
class StrokeField {
 public:
  StrokeField(uint32_t seed, int period, float length, float width)
      : period_(period), length_(length), width_(width) {
    strokes_.resize(static_cast<size_t>(period) * period * kPerCell);
    for (int y = 0; y < period; ++y) {
      for (int x = 0; x < period; ++x) {
        for (int k = 0; k < kPerCell; ++k) {
          float angle = Noise::Hash01(seed, x, y, 4 * k + 3) * 3.1416f;
          strokes_[Index(x, y) + k] = {Noise::Hash01(seed, x, y, 4 * k + 1),
                                       Noise::Hash01(seed, x, y, 4 * k + 2), std::cos(angle),
                                       std::sin(angle), Noise::Hash01(seed, x, y, 4 * k + 4)};
        }
      }
    }
  }

  // 0 between the strokes, up to 1 on the brightest.
  float At(float x, float y) const {
    float best = 0.0f;
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int cx = ix + dx, cy = iy + dy;
        size_t first = Index(Wrap(cx), Wrap(cy));
        for (int k = 0; k < kPerCell; ++k) {
          const Stroke& st = strokes_[first + k];
          float ox = x - (cx + st.x), oy = y - (cy + st.y);
          float along = ox * st.cos + oy * st.sin, across = -ox * st.sin + oy * st.cos;
          float d = std::hypot(along / length_, across / width_);
          if (d >= 1.0f) continue;
          // Lighter toward the tip.
          float v = (0.55f + 0.45f * st.shade) * (0.75f + 0.25f * along / length_) * (1.0f - d * d);
          best = std::max(best, v);
        }
      }
    }
    return best;
  }

 private:
  static constexpr int kPerCell = 4;
  struct Stroke {
    float x, y, cos, sin, shade;
  };
  int Wrap(int v) const { return ((v % period_) + period_) % period_; }
  size_t Index(int x, int y) const { return (static_cast<size_t>(y) * period_ + x) * kPerCell; }

  int period_;
  float length_, width_;
  std::vector<Stroke> strokes_;
};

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
  LeafField field(s, 6);
  return FillImage("leaves", kSize, kSize, [&](float u, float v) {
    LeafField::Hit hit = field.At(u * 6.0f, v * 6.0f);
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
  FoodField field(s, 8);
  return FillImage("food_heap", kSize, kSize, [&](float u, float v) {
    float distance = 0.0f;
    int kind = field.At(u * 8.0f, v * 8.0f, distance);
    float bump = 1.15f - distance * 0.9f;  // round pieces: bright middles, dark gaps
    return glm::vec4(glm::vec3(foods[kind]) * bump, 1.0f);
  });
}

platform::Image NatureTextures::GroundPatterns(uint32_t seed) {
  uint32_t s = Salted(seed, 206);
  constexpr int kBig = 256;
  StrokeField fine(s + 8, 40, 0.55f, 0.09f), coarse(s + 9, 18, 0.5f, 0.07f);
  StrokeField pebbles(s + 10, 20, 0.13f, 0.1f);
  return FillImage("ground_patterns", kBig, kBig, [&](float u, float v) {
    // Grass: blades every way over clumps, darker gaps between them.
    float blades = std::max(fine.At(u * 40.0f, v * 40.0f), 0.8f * coarse.At(u * 18.0f, v * 18.0f));
    float clumps = Noise::Fbm(s + 2, u * 12.0f, v * 12.0f, 2, 12);
    float grass = 0.22f + 0.6f * blades + 0.25f * (clumps - 0.5f);
    // Earth: soft clods, fine grit and a few small round pebbles.
    float clods = Noise::Fbm(s + 3, u * 20.0f, v * 20.0f, 3, 20);
    float grit = Noise::Value(s + 4, u * 96.0f, v * 96.0f, 96);
    float pebble = SmoothStep(0.2f, 0.5f, pebbles.At(u * 20.0f, v * 20.0f));
    float earth = 0.3f + 0.3f * clods + 0.12f * grit + 0.3f * pebble;
    // Moss: fine soft lumps.
    float moss = 0.3f + 0.45f * Noise::Fbm(s + 5, u * 40.0f, v * 40.0f, 3, 40);
    // Rock: blotchy faces crossed by dark cracks.
    float ridge = std::abs(Noise::Fbm(s + 6, u * 10.0f, v * 10.0f, 3, 10) - 0.5f);
    float rock = 0.35f + 0.35f * Noise::Fbm(s + 7, u * 24.0f, v * 24.0f, 2, 24) +
                 0.3f * SmoothStep(0.0f, 0.06f, ridge) - 0.15f;
    return glm::vec4(grass, earth, moss, rock);
  });
}

platform::Image NatureTextures::SnowPatterns(uint32_t seed) {
  uint32_t s = Salted(seed, 207);
  constexpr int kBig = 256;
  return FillImage("snow_patterns", kBig, kBig, [&](float u, float v) {
    float soft = Noise::Fbm(s, u * 16.0f, v * 16.0f, 3, 16);
    bool sparkle =
        Noise::Hash01(s, static_cast<int>(u * kBig), static_cast<int>(v * kBig)) > 0.992f;
    float powder = sparkle ? 0.9f : 0.42f + 0.18f * soft;
    float bend = Noise::Fbm(s + 1, u * 4.0f, v * 4.0f, 2, 4);
    float ripples =
        0.5f + 0.14f * std::sin(6.2832f * (v * 12.0f + bend * 1.5f)) + 0.08f * (soft - 0.5f);
    float lumps = 0.4f + 0.25f * Noise::Fbm(s + 2, u * 8.0f, v * 8.0f, 3, 8);
    float ridge = std::abs(Noise::Fbm(s + 3, u * 10.0f, v * 10.0f, 3, 10) - 0.5f);
    // Rock under a dusting: its cracks show faintly, never as dark lines on the snow.
    float rock = 0.46f + 0.08f * SmoothStep(0.0f, 0.08f, ridge) + 0.1f * soft;
    return glm::vec4(powder, ripples, lumps, rock);
  });
}

platform::Image NatureTextures::Clouds(uint32_t seed) {
  uint32_t s = Salted(seed, 208);
  constexpr int kBig = 256;
  return FillImage("clouds", kBig, kBig, [&](float u, float v) {
    float cover = Noise::Fbm(s, u * 4.0f, v * 4.0f, 5, 4);
    return glm::vec4(1.0f, 1.0f, 1.0f, SmoothStep(0.5f, 0.78f, cover));
  });
}

}  // namespace acorn
