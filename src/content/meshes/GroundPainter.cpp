#include "content/meshes/GroundPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/meshes/SeededRandom.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {

float Smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// How worn the ground is at (x, z): a ring of bare earth round each house's foot, fading out
// over a few metres, and a trodden band along each pond's bank.
float Wear(const TerrainHeights& heights, const GroundWear& wear, float x, float z) {
  float worn = 0.0f;
  for (const glm::vec2& house : wear.houses) {
    float d = glm::length(glm::vec2(x, z) - house);
    worn = std::max(worn, 1.0f - Smooth(2.0f, 6.5f, d));
  }
  for (const PondHollow& pond : heights.ponds) {
    float d = glm::length(glm::vec2(x, z) - pond.centre) / pond.radius;
    worn = std::max(worn, 0.8f * (1.0f - Smooth(0.0f, 0.35f, std::abs(d - 0.95f))));
  }
  return worn;
}

struct Fields {
  float large, middle, small;
};

glm::vec4 Weights(float slope, const Fields& f, float worn) {
  float rock = Smooth(0.18f, 0.32f, slope + (f.middle - 0.5f) * 0.12f);
  float earth = std::max(Smooth(0.58f, 0.72f, f.middle * 0.6f + f.small * 0.4f) * 0.6f, worn);
  float moss = Smooth(0.52f, 0.68f, f.large) * (1.0f - worn);
  float grass = 1.0f;
  glm::vec4 w(grass, earth, moss, rock);
  w.x = std::max(0.0f, 1.0f - w.y - w.z - w.w) + 0.05f;
  return w / (w.x + w.y + w.z + w.w);
}

glm::vec3 SummerColour(const glm::vec4& w, const Fields& f, float wet) {
  // Grass from a deep green to a sunny yellow-green over tens of metres.
  glm::vec3 grass = glm::mix(glm::vec3(0.30f, 0.50f, 0.17f), glm::vec3(0.52f, 0.64f, 0.24f),
                             Smooth(0.3f, 0.75f, f.large * 0.7f + f.small * 0.3f));
  glm::vec3 earth =
      glm::mix(glm::vec3(0.42f, 0.32f, 0.21f), glm::vec3(0.55f, 0.44f, 0.30f), f.small);
  glm::vec3 moss = glm::vec3(0.33f, 0.44f, 0.16f);
  glm::vec3 rock =
      glm::mix(glm::vec3(0.46f, 0.45f, 0.42f), glm::vec3(0.6f, 0.58f, 0.54f), f.middle);
  glm::vec3 c = grass * w.x + earth * w.y + moss * w.z + rock * w.w;
  glm::vec3 mud(0.30f, 0.26f, 0.19f);
  return glm::mix(c, mud, wet);
}

glm::vec3 WinterColour(const glm::vec4& w, const Fields& f) {
  // Drifts: bright crests, a faint blue in the troughs; rock shows light grey through the snow.
  glm::vec3 snow = glm::mix(glm::vec3(0.84f, 0.89f, 0.98f), glm::vec3(0.97f, 0.98f, 1.0f),
                            Smooth(0.3f, 0.7f, f.middle * 0.7f + f.large * 0.3f));
  glm::vec3 rock(0.80f, 0.82f, 0.88f);
  return snow * (1.0f - w.w) + rock * w.w;
}

}  // namespace

void PaintGround(platform::MeshData& ground, const TerrainHeights& heights, const GroundWear& wear,
                 bool winter, uint32_t seed) {
  uint32_t s = static_cast<uint32_t>(MixSeed(seed, 40));
  size_t n = ground.positions.size();
  ground.colors.resize(n);
  ground.extras.resize(n);
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 p = ground.positions[i];
    glm::vec3 normal = i < ground.normals.size() ? ground.normals[i] : glm::vec3(0, 1, 0);
    Fields f{Noise::Fbm(s, p.x / 45.0f, p.z / 45.0f, 3),
             Noise::Fbm(s + 7, p.x / 11.0f, p.z / 11.0f, 3),
             Noise::Fbm(s + 13, p.x / 3.5f, p.z / 3.5f, 2)};
    float slope = 1.0f - normal.y;
    float worn = winter ? 0.0f : Wear(heights, wear, p.x, p.z);
    glm::vec4 w = Weights(slope, f, worn);
    float wet = 0.0f;
    for (const PondHollow& pond : heights.ponds) {
      float d = glm::length(glm::vec2(p.x, p.z) - pond.centre) / pond.radius;
      wet = std::max(wet, 1.0f - Smooth(0.7f, 1.0f, d));
    }
    if (winter) {
      // Snow lies over the worn earth and the moss alike: those weights go to the ripples of the
      // wind and the soft lumps.
      w = glm::vec4(w.x + w.y * 0.5f, w.y * 0.5f + Smooth(0.5f, 0.7f, f.middle) * 0.3f, w.z, w.w);
      w /= w.x + w.y + w.z + w.w;
    }
    glm::vec3 c = winter ? WinterColour(w, f) : SummerColour(w, f, wet);
    ground.colors[i] = glm::vec4(c, 1.0f);
    ground.extras[i] = w;
  }
}

}  // namespace acorn
