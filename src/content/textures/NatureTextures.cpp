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

// Gives each painter its own noise from one seed, so the textures do not repeat each other's
// pattern.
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

  // The third hash coordinate picks a separate number for each property: leaf 0 uses 1, 2, 3 and
  // 9, leaf 1 uses 4, 5, 6 and 10. More leaves per cell would need a new numbering, as 3 * k + 3
  // reaches 9 at k = 2.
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

  // Looks at the 3 x 3 cells around the point. That is enough because a leaf reaches at most 0.55
  // from its middle, while a middle two cells away is more than 1 away.
  Hit At(float x, float y) const {
    Hit best;
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int cx = ix + dx, cy = iy + dy;
        // The table is read at the wrapped cell but the leaf is placed at the unwrapped one. With
        // period 6, a point at x = 5.9 sees cell 0 as cell 6, so a leaf crossing the edge
        // continues on the other side.
        size_t first = Index(Wrap(cx), Wrap(cy));
        for (int k = 0; k < kPerCell; ++k) {
          const Leaf& leaf = leaves_[first + k];
          float ox = x - (cx + leaf.x), oy = y - (cy + leaf.y);
          float lx = ox * leaf.cos + oy * leaf.sin, ly = -ox * leaf.sin + oy * leaf.cos;
          float d = std::hypot(lx / 0.55f, ly / 0.26f);
          // Full inside d = 0.9 and zero from d = 1, which leaves a thin soft rim: d = 0.95 gives
          // 0.5.
          float coverage = std::clamp((1.0f - d) * 10.0f, 0.0f, 1.0f);
          // On a tie the leaf found first stays on top. Zero coverage is skipped as well, so a
          // point without a leaf keeps shade 1.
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
        // Pushed row by row, x fastest, which is the order At relies on when it computes y *
        // period + x. The hash stays below 1, so the kind lies in 0 to 3.
        pieces_.push_back({Noise::Hash01(seed, x, y, 1), Noise::Hash01(seed, x, y, 2),
                           static_cast<int>(Noise::Hash01(seed, x, y, 5) * 4.0f) % 4});
      }
    }
  }

  // Returns the food kind (0..3) and writes the distance to the piece's middle.
  int At(float x, float y, float& distance) const {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    int kind = 0;
    // Larger than any distance to the piece in the point's own cell, which is below 1.42, so some
    // piece always replaces it.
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
// Twice the size of the others, with fine cracks across the plates and a grain along them: a
// trunk is seen from a metre away when the squirrel climbs it.
platform::Image NatureTextures::Bark(uint32_t seed) {
  uint32_t s = Salted(seed, 200);
  auto ridge = [&](float u, float v) {
    float warp = Noise::Fbm(s + 2, u * 4.0f, v * 2.0f, 2, 4, 2) * 0.6f;
    float ridges = Noise::Fbm(s, u * 10.0f + warp, v * 2.0f, 3, 10, 2);
    return SmoothStep(0.0f, 0.1f, std::abs(ridges - 0.5f));
  };
  constexpr int kBarkSize = kSize * 2;
  return FillImage("bark", kBarkSize, kBarkSize, [&](float u, float v) {
    float here = ridge(u, v);
    float step = 1.5f / kBarkSize;
    float slope = ridge(u + step, v) - ridge(u - step, v);
    float grain = Noise::Value(s + 1, u * 32.0f, v * 8.0f, 32, 8);
    float fine = Noise::Value(s + 4, u * 96.0f, v * 12.0f, 96, 12);
    // Short cracks across the plates.
    float crack =
        SmoothStep(0.06f, 0.0f, std::abs(Noise::Value(s + 5, u * 24.0f, v * 40.0f, 24, 40) - 0.5f));
    float moss = SmoothStep(0.62f, 0.8f, Noise::Fbm(s + 3, u * 3.0f, v * 3.0f, 3, 3));
    float lichen = SmoothStep(0.16f, 0.08f, Noise::Cells(s + 6, u * 16.0f, v * 16.0f, 16)) *
                   SmoothStep(0.6f, 0.75f, Noise::Value(s + 7, u * 4.0f, v * 4.0f, 4));
    glm::vec4 plate = Mix(Rgb(0.40f, 0.31f, 0.22f), Rgb(0.64f, 0.54f, 0.42f), grain);
    plate = Mix(plate, plate * 0.78f, fine);
    plate = Mix(plate, Rgb(0.2f, 0.14f, 0.1f), crack * 0.7f);
    glm::vec4 c = Mix(Rgb(0.14f, 0.10f, 0.07f), plate, here);
    c = Mix(c, Rgb(0.3f, 0.42f, 0.15f), moss * here * 0.6f);
    c = Mix(c, Rgb(0.58f, 0.6f, 0.5f), lichen * here * 0.5f);
    float lit = std::clamp(1.0f - slope * 2.2f, 0.55f, 1.35f);
    return glm::vec4(glm::vec3(c) * lit, 1.0f);
  });
}

// Grey granite for the boulders: blotched faces with dark and light grains, a few dark cracks
// and pale lichen rosettes; the meshes' colours lay moss or snow on their tops.
platform::Image NatureTextures::Rock(uint32_t seed) {
  uint32_t s = Salted(seed, 207);
  constexpr int kRockSize = kSize * 2;
  return FillImage("rock", kRockSize, kRockSize, [&](float u, float v) {
    float blotch = Noise::Fbm(s, u * 6.0f, v * 6.0f, 3, 6);
    float grain =
        Noise::Hash01(s + 1, static_cast<int>(u * kRockSize), static_cast<int>(v * kRockSize));
    float crack = Noise::Fbm(s + 2, u * 5.0f, v * 5.0f, 2, 5);
    float inCrack = SmoothStep(0.012f, 0.0f, std::abs(crack - 0.5f));
    float lichen = SmoothStep(0.3f, 0.18f, Noise::Cells(s + 3, u * 10.0f, v * 10.0f, 10)) *
                   SmoothStep(0.5f, 0.65f, Noise::Value(s + 4, u * 3.0f, v * 3.0f, 3));
    glm::vec4 c = Mix(Rgb(0.46f, 0.45f, 0.43f), Rgb(0.7f, 0.69f, 0.66f), blotch);
    c = Mix(c, Rgb(0.25f, 0.24f, 0.24f), grain > 0.9f ? 0.6f : 0.0f);
    c = Mix(c, Rgb(0.85f, 0.84f, 0.8f), grain < 0.06f ? 0.5f : 0.0f);
    c = Mix(c, Rgb(0.24f, 0.23f, 0.22f), inCrack * 0.7f);
    c = Mix(c, Rgb(0.72f, 0.74f, 0.56f), lichen * 0.7f);
    return c;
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
    // Below 0.6 is pure grass, above 0.7 pure earth, and 0.65 an even mix.
    return Mix(grass, earth, SmoothStep(0.6f, 0.7f, patches));
  });
}

platform::Image NatureTextures::GroundSnow(uint32_t seed) {
  uint32_t s = Salted(seed, 203);
  return FillImage("ground_snow", kSize, kSize, [&](float u, float v) {
    float drift = Noise::Fbm(s, u * 4.0f, v * 4.0f, 3, 4);
    float bare = SmoothStep(0.72f, 0.78f, drift);
    glm::vec4 snow = Mix(Rgb(0.82f, 0.87f, 0.95f), Rgb(0.97f, 0.98f, 1.0f), drift);
    // The 0.8 leaves a fifth of the snow colour even on the barest ground.
    return Mix(snow, Rgb(0.4f, 0.34f, 0.28f), bare * 0.8f);
  });
}

platform::Image NatureTextures::Snow(uint32_t seed) {
  uint32_t s = Salted(seed, 204);
  return FillImage("snow", kSize, kSize, [&](float u, float v) {
    float soft = Noise::Fbm(s, u * 6.0f, v * 6.0f, 3, 6);
    // u * kSize is the pixel column plus one half, so the cast gives back that column and each
    // pixel draws its own number. About 1.5 % of them sparkle.
    bool sparkle =
        Noise::Hash01(s, static_cast<int>(u * kSize), static_cast<int>(v * kSize)) > 0.985f;
    glm::vec4 c = Mix(Rgb(0.85f, 0.9f, 0.98f), Rgb(1.0f, 1.0f, 1.0f), soft);
    return sparkle ? Rgb(1.0f, 1.0f, 1.0f) : c;
  });
}

platform::Image NatureTextures::FoodHeap(uint32_t seed) {
  uint32_t s = Salted(seed, 205);
  // Indexed by the kind from FoodField, so it needs four entries.
  const glm::vec4 foods[] = {Rgb(0.66f, 0.45f, 0.2f), Rgb(0.72f, 0.12f, 0.22f),
                             Rgb(0.8f, 0.66f, 0.45f), Rgb(0.5f, 0.32f, 0.16f)};
  FoodField field(s, 8);
  return FillImage("food_heap", kSize, kSize, [&](float u, float v) {
    float distance = 0.0f;
    int kind = field.At(u * 8.0f, v * 8.0f, distance);
    // The factor is 1.15 in the middle and 0.7 at distance 0.5. Beyond about 1.28 it turns
    // negative, which ToByte clamps to black.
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
